// Worker processes. libespeak-ng is one instance per process and carries
// state from one utterance to the next, so each recording is made in a
// child forked from a parent whose voice is loaded but has never spoken:
// every recording then starts from the same state, whatever the order or
// the number of workers, and the same input gives the same bytes.
#pragma once

#include <cstddef>
#include <functional>

namespace voicebuild {

// Runs job(i) for i in [0, count), each in a forked child, at most
// `parallel` at once. A job answers true for success. Returns the number of
// jobs that failed (a child that crashed counts as failed).
std::size_t RunInChildren(std::size_t count, unsigned parallel, const std::function<bool(std::size_t)>& job);

// Workers to use when none are asked for: the processors this process may
// use, at most 8.
unsigned DefaultParallelism();

}  // namespace voicebuild
