/*
 * Converts integers to padded decimal text and back; parsing uses boost::lexical_cast, which
 * rejects empty text and surrounding blanks.
 */
#include "util/date/DateText.h"

#include <boost/lexical_cast.hpp>

#include "util/Conversions.h"
#include "util/GermanNumberText.h"

namespace olva::util::datetext {

std::string padded(long long number, std::size_t width) { return signedZeroPadded(olva::util::toString(number), width); }

int toInt(const std::string& text) { return boost::lexical_cast<int>(text); }

}  // namespace olva::util::datetext
