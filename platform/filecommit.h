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
// rename, so the order survives a power loss too.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kt36::platform {

struct FileContent {
  QString path;
  QByteArray bytes;
};

// The temporary that carries a target's new contents until the commit ends.
QString pendingFilePath(const QString &target);

// Replaces the files as one (see above). The files are in the journal's
// folder. False, with the file and the reason ("<path>: <reason>"), when
// nothing was replaced (a target is not a file or is read-only, a temporary
// cannot be written, the folder refuses the journal); everything written is
// then removed again and the old files stay as they were. Also false when the
// commit happened but could not be finished here (a rename failed
// afterwards): the journal then stays and the next recoverFiles finishes it.
// A target that is a symbolic link has the file it points to replaced; a
// replaced file keeps its permissions.
bool commitFiles(const QString &journalPath, const std::vector<FileContent> &files,
                 QString *error = nullptr);

enum class Recovery {
  Clean,      // nothing was left over
  RolledBack, // an unfinished commit's temporaries were removed: the old files stand
  Completed,  // a commit's renames were finished: the new files stand
  Failed,     // something left over could not be finished or removed
};

// Finishes or undoes a commit that was interrupted. `targets` are the files a
// commit of this journal may replace; their stray temporaries are removed
// when there is no journal. Only files in the journal's folder are touched
// (through a symbolic link there, the file it points to), also for a journal
// of the first form, which named absolute paths.
Recovery recoverFiles(const QString &journalPath, const QStringList &targets,
                      QString *error = nullptr);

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
