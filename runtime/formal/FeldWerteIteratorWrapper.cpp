/*
 * Steps through an iterator, writes trace lines that name it by its address, and turns reading
 * past the end into an exception. The trace level is asked once in the constructor, so without
 * tracing no message text is built per step.
 */
#include "runtime/formal/FeldWerteIteratorWrapper.h"

#include <locale>
#include <sstream>
#include <stdexcept>

namespace dravelrules_51_0 {

namespace {

std::string pointerText(const void* p) {
  std::ostringstream out;
  // Keeps the address text independent of the program's global locale.
  out.imbue(std::locale::classic());
  out << p;
  return out.str();
}

}  // namespace

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator)
    : logger_(logger), iterator_(iterator), tracing_(logger != nullptr && logger->isTraceEnabled()) {
  // tracing_ is true only with a logger, so the traced paths use logger_ without a null test.
  if (tracing()) {
    logger_->logTrace("Neuer FeldWerteIteratorWrapper fuer iterator @" + address());
  }
}

std::string FeldWerteIteratorWrapper::address() const { return pointerText(iterator_.get()); }

const IIdentifier& FeldWerteIteratorWrapper::current() const {
  // Tested before the iterator is asked for its identifier. The exception is thrown whether or not
  // the message could be logged.
  if (!isValid()) {
    const std::string message = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" + address() +
                                " abzufragen, aber dieser iterator ist nicht gueltig.";
    if (logger_ != nullptr && logger_->isWarningEnabled()) {
      logger_->logError(message);
    }
    throw std::runtime_error(message);
  }
  const IIdentifier& identifier = iterator_->getIdentifier();
  if (tracing()) {
    logger_->logTrace("Aktuelles Element des FeldWerteIterators @" + address() + " liefert <" +
                      pointerText(&identifier) + ">.");
  }
  return identifier;
}

void FeldWerteIteratorWrapper::advance() {
  if (tracing()) {
    logger_->logTrace("FeldWerteIterator @" + address() + " wird weitergeschaltet.");
  }
  // Whether a value is left is not tested here, so callers ask isValid first.
  iterator_->next();
}

}  // namespace dravelrules_51_0
