#pragma once

#include "RingCheck.h"
#include "SamplePictures.h"

#include <QTemporaryDir>

#include <cstdint>
#include <random>

class Session;

// Random user actions on the real window, from a fixed seed, with the undo ring held against
// its model after every step; the steps are spread over a few sessions of the editor.
class LongRun {
public:
    explicit LongRun(std::uint64_t seed);

    // Runs until `steps` steps have passed the check or one has failed; true when none failed.
    // With `trace`, prints every step as it begins.
    bool run(int steps, bool trace);

private:
    void add(const RingCheck::Tally& tally);
    void report(int steps, double seconds) const;
    void reportFailure(const Session& session) const;

    std::uint64_t seed_;
    QTemporaryDir folder_;
    std::mt19937_64 pictureRandom_;
    SamplePictures pictures_;
    RingCheck::Tally tally_;
    int sessions_ = 0;
};
