// The text of a display row: a single-byte text ending in a zero byte, in a buffer of fixed size.
#pragma once

constexpr int kRowBufferSize = 50;
