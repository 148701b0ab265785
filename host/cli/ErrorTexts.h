#pragma once

#include <exception>
#include <string>

namespace olva::subhost {

// What an exception caught by the host means, in German: the host's own
// exceptions speak German already; those of the libraries are translated
// where their kind is known.
std::string germanText(const std::exception& e);

}  // namespace olva::subhost
