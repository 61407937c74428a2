// Which implementation of a pass runs: the plain one, pixel by pixel in the
// reference order, or the fast one (threads, wide arithmetic) that must
// write exactly the same bytes.
#pragma once

enum class PassKind { Plain, Fast };
