#pragma once

// Replacing a set of files as one: after a crash or a power loss at any
// moment, the files hold either all of their old contents or all of their new
// ones, never a mix.
//
// A commit works like a database's: every new file goes to a temporary beside
// its target ("<target>.new") and is flushed to the disk; then a small journal
// naming the targets (by their names in the journal's folder, so that a folder
// moved or copied is finished where it is), their sizes and checksums is
// written, flushed and renamed into place (the moment of commit); then the
// temporaries are renamed over the targets, and the journal is removed.
// Whoever next touches the files calls recoverFiles first: a journal in place
// means the commit happened and its renames are finished; no journal means it
// did not, and the temporaries are removed. The folder is flushed after every
// rename, so the order survives a power loss too. A journal whose temporaries
// went before any target was replaced can no longer be finished and is set
// aside; a folder that cannot be written is left as it is found, and
// inspectFiles tells a reader where the files' contents stand.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace kt36::platform {

struct FileContent {
  QString path;
  QByteArray bytes;
};

// What kind of reason stopped a commit or a recovery.
enum class CommitProblem {
  System,   // the system's reason: `error`
  NotAFile, // a pipe, a device or a socket where the commit keeps or reads a file
  // A journal's new contents are neither in their temporary nor in their
  // file: something outside the program changed the files.
  ContentsGone,
  GivenTwice,    // one file given twice (under two names) in one commit
  OutsideFolder, // a file outside the journal's folder
};

// Why a commit or a recovery failed: the file concerned (a target, or the
// journal), the reason and, where the system gave it, its error number.
struct CommitFailure {
  QString path;
  // The reason in the system's words or this code's (the program shows its
  // own words for `problem` and `error`).
  QString reason;
  int error = 0; // errno; 0 for a reason of this code's own
  CommitProblem problem = CommitProblem::System;
  // Something the commit did not make (a folder, a pipe, a link that leads
  // nowhere readable) stands where it keeps a file of its own: a temporary,
  // the journal or the journal's temporary. `path` names that.
  bool inTheWay = false;
  // "<path>: <reason>".
  QString text() const;
};

// The temporary that carries a target's new contents until the commit ends.
QString pendingFilePath(const QString &target);
// The names a journal is set aside under whose commit can no longer be
// finished, tried in order until one is free: `n` 1 gives
// "<journal>.stale", 2 and on "<journal>.stale.<n>".
QString setAsideJournalPath(const QString &journalPath, int n = 1);

// Replaces the files as one (see above). The files are in the journal's
// folder. False, with the file and the reason, when nothing was replaced (a
// target is not a file or is read-only, two files are one, a temporary
// cannot be written, the folder refuses the journal, a folder stands where a
// temporary or the journal goes: inTheWay); everything written is then
// removed again and the old files stay as they were. Also false when the
// commit happened but could not be finished here (a rename failed
// afterwards): the journal then stays and the next recoverFiles finishes it.
// A target that is a symbolic link has the file it points to replaced
// (resolvedTarget, platform/samefile.h); a replaced file keeps its
// permissions. Files whose contents stay as they are are replaced after the
// others.
bool commitFiles(const QString &journalPath, const std::vector<FileContent> &files,
                 CommitFailure *failure = nullptr);

enum class Recovery {
  Clean,      // nothing was left over
  RolledBack, // an unfinished commit's temporaries were removed: the old files stand
  Completed,  // a commit's renames were finished: the new files stand
  // A journal whose temporaries are gone (deleted, or the folder copied
  // without them) before any target was replaced was set aside under the
  // first free setAsideJournalPath (never in the place of anything there):
  // its commit can never be finished, and the old files stand whole.
  SetAside,
  // Something was left over, but the folder refuses changes (a read-only
  // medium, no right to write there): what was found stays, and
  // inspectFiles tells a reader where the files' contents are.
  Unwritable,
  Failed, // something left over could not be finished or removed
};

// Finishes or undoes a commit that was interrupted. `targets` are the files a
// commit of this journal may replace; their stray temporaries are removed
// when there is no journal. Only files in the journal's folder are touched
// (through a symbolic link there, the file it points to), also for a journal
// of the first form, which named absolute paths. A journal whose commit
// cannot be finished, with some of its new contents still there or some
// target replaced already, stays, and the result is Failed, naming a file
// that lacks its new contents. The journal's name must hold a file or
// nothing: anything else there fails the recovery (inTheWay), untouched.
// `setAsideAs` learns the name a journal was set aside under.
Recovery recoverFiles(const QString &journalPath, const QStringList &targets,
                      CommitFailure *failure = nullptr, QString *setAsideAs = nullptr);

// What recoverFiles would leave, found without changing anything: for a
// reader of a folder that cannot be written, which is finished or undone
// only where it can be.
struct LeftOverFiles {
  // What recoverFiles does with it: Clean, RolledBack, Completed, SetAside
  // or Failed.
  Recovery settles = Recovery::Clean;
  // Targets (as resolved) whose contents a commit in place left in their
  // temporaries, with those temporaries.
  std::map<QString, QString> pending;

  // The file that holds a target's contents as the recovery would leave
  // them: its temporary where a commit in place left them there, else the
  // target itself.
  QString contentsOf(const QString &target) const;
};
LeftOverFiles inspectFiles(const QString &journalPath, const QStringList &targets,
                           CommitFailure *failure = nullptr);

// Tests: called at each step of a commit. A hook that throws leaves the files
// as a crash at that step would; nullptr removes it.
enum class CommitStep {
  TemporariesWritten, // every new file is in its temporary
  JournalWritten,     // the journal is complete, not yet under its name
  Committed,          // the journal is in place
  TargetReplaced,     // one temporary has been renamed over its target
  JournalRemoved,     // the commit is over
};
void setCommitStepHookForTests(std::function<void(CommitStep)> hook);

} // namespace kt36::platform
