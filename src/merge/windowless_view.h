#pragma once

#include "merge/merge_view.h"
#include "merge/messages.h"

#include <string>

namespace quorvel {

// A view for front ends without a window: there is no pointer, progress
// label or file list to act on, so those operations do nothing and the
// progress caption is only kept. Subclasses say what becomes of messages
// and of the end of a merge.
class WindowlessView : public MergeView {
public:
    void busyPointerOn() override {}
    void busyPointerOff() override {}
    void showProgress() override {}
    void hideProgress() override {}
    std::string progressCaption() const override { return m_caption; }
    void setProgressCaption(const std::string &caption) override { m_caption = caption; }
    void repaint() override {}
    void refreshFileList() override {}
    void mergeCompleted(const std::string &) override {}

private:
    std::string m_caption = kProgressDash;
};

} // namespace quorvel
