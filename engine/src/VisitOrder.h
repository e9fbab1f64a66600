#pragma once

namespace engine::detail {

/// Starts the numbering of visited nodes again; the director calls it before each drawing.
void resetVisitOrder();

}  // namespace engine::detail
