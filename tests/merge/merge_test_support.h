#pragma once

// Shared by the engine's tests: a MergeView that records what the engine
// asks of it, and a temporary directory with byte-exact file helpers.

#include "merge/merge_command.h"
#include "merge/merge_view.h"
#include "merge/base/outcome_text.h"
#include "merge/output/output_calls.h"
#include "support/reference_merge.h"
#include "support/test_files.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorvel::test {

// A file system without unnamed files, as the kernel answers for it: the
// output is written under a hidden name until it is complete.
inline const OutputCalls kNoUnnamedFiles = [] {
    OutputCalls calls = SystemOutputCalls();
    calls.openUnnamed = [](int) {
        errno = EOPNOTSUPP;
        return -1;
    };
    return calls;
}();

// Records every report of the engine as one line of text, in order:
// "copying", "entryDone 0", ..., "finishing", and last the outcome:
// "mergeCompleted", "mergeCancelled", or the message a person reads, in
// the form "message information Quorvel: <text>" (a request that did not
// start) or "message critical Quorvel: <text>" (a failure).
class RecordingView : public MergeView {
public:
    QStringList operations;
    std::optional<MergeOutcome> outcome;
    // Called inside finished(), before it is recorded.
    std::function<void(const MergeOutcome &)> onFinished;

    void copying(std::uint64_t) override { operations << "copying"; }
    void entryDone(std::size_t position) override
    {
        operations << QStringLiteral("entryDone %1").arg(position);
    }
    void finishing() override { operations << "finishing"; }
    void finished(const MergeOutcome &reported) override
    {
        if (onFinished)
            onFinished(reported);
        if (outcome)
            operations << "a second outcome";
        outcome = reported;
        switch (reported.end) {
        case MergeOutcome::End::Completed: operations << "mergeCompleted"; break;
        case MergeOutcome::End::Cancelled: operations << "mergeCancelled"; break;
        case MergeOutcome::End::HeadersDiffer: operations << "headersDiffer"; break;
        case MergeOutcome::End::NotStarted:
            operations << "message information Quorvel: "
                              + QString::fromStdString(CountProblemText(reported.countProblem));
            break;
        case MergeOutcome::End::Failed:
            operations << "message critical Quorvel: "
                              + QString::fromStdString(ProblemText(reported.problem));
            break;
        }
    }

    // The message a person reads of the outcome, in the form above; the
    // completion message as "message none Quorvel: All selected ...".
    QStringList messages() const
    {
        QStringList shown = operations.filter(QStringLiteral("message "));
        if (outcome && outcome->end == MergeOutcome::End::Completed)
            shown << "message none Quorvel: "
                         + QString::fromStdString(CompletionText(outcome->mergedFilePath));
        return shown;
    }
};

// A fresh directory for one test, removed afterwards.
class Folder {
public:
    Folder() { m_dir.setAutoRemove(true); }

    std::string path() const { return m_dir.path().toStdString(); }
    std::string pathOf(const std::string &name) const { return path() + "/" + name; }

    void write(const std::string &name, const QByteArray &bytes) const
    {
        WriteFile(QString::fromStdString(pathOf(name)), bytes);
    }

    QByteArray read(const std::string &name) const
    {
        return ReadFile(QString::fromStdString(pathOf(name)));
    }

    bool exists(const std::string &name) const
    {
        return QFileInfo::exists(QString::fromStdString(pathOf(name)));
    }

    // Every name in the directory, hidden ones included, sorted.
    QStringList names() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }

    // A request for the named files of this directory, all of them marked.
    MergeSettings settingsFor(const QStringList &files) const
    {
        MergeSettings settings;
        settings.Directory = path();
        for (const QString &file : files)
            settings.Entries.push_back({file.toStdString(), true});
        return settings;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace quorvel::test
