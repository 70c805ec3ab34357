#pragma once
#include <cstddef>
#include <functional>

namespace Korvantis::detail {

// Runs body(begin, end) over [0, count) split into contiguous bands, one band per worker of a
// process-wide pool plus the calling thread, and returns when all are done. Work smaller than
// minPerBand items runs on the caller alone. The first exception of a band is rethrown here.
void ParallelFor(std::size_t count, std::size_t minPerBand,
                 const std::function<void(std::size_t, std::size_t)>& body);

}  // namespace Korvantis::detail
