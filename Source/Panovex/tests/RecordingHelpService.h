#pragma once
// The help service of the dialog tests: records what was asked ("topic 77", "index",
// "default") and answers from its flags; it replaces the process's service for its life.

#include "Panovex/Help/HelpService.h"

#include <string>
#include <vector>

namespace kvx::test {

class CRecordingHelpService final : public IHelpService
{
public:
    CRecordingHelpService() { m_former = setHelpService(this); }
    ~CRecordingHelpService() override { setHelpService(m_former); }
    CRecordingHelpService(const CRecordingHelpService &) = delete;
    CRecordingHelpService &operator=(const CRecordingHelpService &) = delete;

    bool DisplayTopic(int helpId) override
    {
        asked.push_back("topic " + std::to_string(helpId));
        return hasTopics;
    }
    bool DisplayIndex() override
    {
        asked.push_back("index");
        return true;
    }
    bool DisplayDefault() override
    {
        asked.push_back("default");
        return true;
    }

    std::vector<std::string> asked;
    bool hasTopics = true;

private:
    IHelpService *m_former = nullptr;
};

} // namespace kvx::test
