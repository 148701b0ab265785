#pragma once

// The host interface crosses the boundary between the host library and the
// plug-in; its types stay visible even where a library hides its own symbols.
#define OLVA_HOST_API __attribute__((visibility("default")))
