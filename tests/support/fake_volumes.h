#pragma once

#include "controls/volumes.h"

#include <vector>

namespace quorvel::test {

// Volumes a test chooses, unready ones included.
class FakeVolumes final : public VolumeSource {
public:
    std::vector<Volume> list;
    std::vector<Volume> volumes() const override { return list; }
};

} // namespace quorvel::test
