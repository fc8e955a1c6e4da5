#pragma once

#include "merge/base/merge_settings.h"
#include "merge/merge_preview.h"

#include <QObject>
#include <QPointer>

namespace quorvel {

// Makes previews of the merged text off the GUI thread: each request runs
// the engine's preview on a thread of its own and returns at once. A new
// request supersedes the one before, which is asked to stop and whose
// result is dropped. The GUI thread never waits: a run's thread and its
// relay delete themselves when the thread has finished, also when this
// object is gone by then.
class WindowPreview final : public QObject {
    Q_OBJECT

public:
    WindowPreview() = default;
    // Asks a run still going to stop and returns at once.
    ~WindowPreview() override;
    Q_DISABLE_COPY_MOVE(WindowPreview)

    void request(const MergeSettings &settings);

    // A run has been asked for and its result has not come yet.
    bool working() const;

    // Threads of previews, of any window, that have not yet ended (tests).
    static int runningThreads();

signals:
    // On the GUI thread: the preview of the last request, and that request.
    void made(const quorvel::MergePreview &preview, const quorvel::MergeSettings &settings);

private:
    class Relay;

    void stop();

    QPointer<Relay> m_relay; // the running request's; deletes itself
};

} // namespace quorvel
