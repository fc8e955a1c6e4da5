#pragma once

#include "controls/volumes.h"

// Volumes a test chooses, unready ones included.
class FakeVolumes final : public quorvel::VolumeSource {
public:
    std::vector<quorvel::Volume> list;
    std::vector<quorvel::Volume> volumes() const override { return list; }
};
