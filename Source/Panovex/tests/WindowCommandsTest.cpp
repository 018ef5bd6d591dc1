// A panel's or a dialog's own commands: each is an action of the window's set, whose trigger
// runs the id's handler or else the window's runner; a command reaches the window only through
// that action, sent now (answering whether the window carried it out) or posted (run from the
// event loop, dropped with the window); a receiver without a set takes no command.

#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::WindowCommandsTest {
namespace {

/// A panel that answers commands 100 to 199 through its runner and 7 through a handler.
class CPanel : public QWidget
{
public:
    CPanel()
    {
        CWindowCommands::Attach(this, [this](std::uint32_t command) {
            if (command < 100 || command > 199)
                return false;
            run.push_back(command);
            return true;
        })->Handle(7, [this] { run.push_back(7000); });
    }
    std::vector<std::uint32_t> run;
};

TEST(WindowCommands, ACommandReachesTheWindowThroughItsActionAndSaysWhetherItWasCarriedOut)
{
    CPanel panel;
    CWindowCommands *commands = CWindowCommands::Of(&panel);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(CWindowCommands::Attach(&panel, {}), commands) << "one set per window";
    // Attach replaced the runner: give the panel its own back.
    CWindowCommands::Attach(&panel, [&panel](std::uint32_t command) {
        if (command < 100 || command > 199)
            return false;
        panel.run.push_back(command);
        return true;
    });
    const struct
    {
        std::uint32_t command;
        bool carried;
        std::vector<std::uint32_t> run;
    } rows[] = {
        {150, true, {150}},
        {7, true, {7000}},   // its handler, not the runner
        {250, false, {}},    // not the panel's
        {199, true, {199}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        panel.run.clear();
        EXPECT_EQ(sendCommand(&panel, row.command), row.carried);
        EXPECT_EQ(panel.run, row.run);
        QAction *action = commands->FindAction(row.command);
        ASSERT_NE(action, nullptr) << "the command went through its action";
        EXPECT_EQ(action->property(nmCommand::kCommandIdProperty).value<std::uint32_t>(),
                  row.command);
    }
    // A trigger of the action is the command.
    panel.run.clear();
    commands->FindAction(150)->trigger();
    EXPECT_EQ(panel.run, std::vector<std::uint32_t>{150});
    // A table command's action has the table's text; another the text it was made with.
    EXPECT_EQ(commands->Action(nmCommand::kEditCopy)->text(),
              nmCommand::commandText(nmCommand::kEditCopy));
    EXPECT_EQ(commands->Action(180, QStringLiteral("Own"))->text(), QStringLiteral("Own"));
}

TEST(WindowCommands, APostedCommandRunsFromTheEventLoopAndIsDroppedWithTheWindow)
{
    auto panel = std::make_unique<CPanel>();
    postCommand(panel.get(), 120);
    EXPECT_TRUE(panel->run.empty()) << "not before the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->run, std::vector<std::uint32_t>{120});

    postCommand(panel.get(), 121);
    QPointer<QWidget> gone(panel.get());
    panel.reset();
    QCoreApplication::processEvents(); // nothing left to run it, no crash
    EXPECT_TRUE(gone.isNull());
}

TEST(WindowCommands, AReceiverWithoutASetTakesNoCommand)
{
    QWidget plain;
    EXPECT_EQ(CWindowCommands::Of(&plain), nullptr);
    EXPECT_EQ(CWindowCommands::Of(nullptr), nullptr);
    EXPECT_FALSE(sendCommand(&plain, 150));
    EXPECT_FALSE(sendCommand(nullptr, 150));
    postCommand(&plain, 150);
    postCommand(nullptr, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(CWindowCommands::Of(&plain), nullptr) << "no set made for it";
}

TEST(WindowCommands, ACommandThatClosesItsWindowAnswersNotCarried)
{
    auto *panel = new QWidget;
    CWindowCommands::Attach(panel, [panel](std::uint32_t) {
        delete panel;
        return true;
    });
    QPointer<QWidget> alive(panel);
    EXPECT_FALSE(sendCommand(panel, 1)) << "the window and its set went with the command";
    EXPECT_TRUE(alive.isNull());
}

} // namespace
} // namespace kvx::test::WindowCommandsTest
