#pragma once

// CUndoLocker: the project's undo lock for the life of the scope. While the lock is 1 the
// project records nothing into its undo history: the work that runs then puts the model back
// as it found it (the delete-item post-step undoes tracked doings and redoes them), so its
// records would only make the user's step longer and play twice on undo. A piece of that work
// that changes the model for good runs as an exception (RunException): the lock is 0 for its
// duration, its changes are recorded, and the lock is 1 again afterwards. The previous lock
// value comes back when the locker ends, however the scope is left.

namespace kvx {

class CProjectServices;

class CUndoLocker
{
public:
    /// Work run with the lock at 0.
    class ISomeException
    {
    public:
        virtual void Run() = 0;

    protected:
        ~ISomeException() = default;
    };

    /// Sets the lock of `project` (may be null: the locker does nothing) to `value`.
    CUndoLocker(CProjectServices *project, int value);
    ~CUndoLocker();
    CUndoLocker(const CUndoLocker &) = delete;
    CUndoLocker &operator=(const CUndoLocker &) = delete;

    /// The lock value before this locker set it.
    int Previous() const { return m_previous; }
    /// The project's lock value now (0 without a project).
    int Value() const;
    /// Runs `exception` with the lock at 0, then puts the lock back as it was.
    void RunException(ISomeException &exception);

    /// The lock value of `project` (0 without a project).
    static int ValueOf(const CProjectServices *project);

private:
    /// Sets the lock; answers the value before.
    int set(int value);

    CProjectServices *m_project;
    int m_previous = 0;
};

} // namespace kvx
