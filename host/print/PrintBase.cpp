/*
 * Names an object by its run-time class and stores the details of a print failure.
 */
#include "host/print/PrintBase.h"

#include <typeinfo>

namespace olva::print2 {

void BaseObject::dump(std::ostream& out) const { out << typeid(*this).name(); }

PrintException::PrintException(std::string message, std::string sourceFile, int line)
    : message_(std::move(message)), sourceFile_(std::move(sourceFile)), line_(line) {}

}  // namespace olva::print2
