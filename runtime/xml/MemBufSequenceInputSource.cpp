/*
 * Presents separate memory blocks to the parser as one continuous stream. The source collects the
 * blocks in the order of the append calls, and makeStream opens a stream on each and hands them to
 * the sequence stream, which reads them in turn. Blocks appended later are not part of a stream
 * already made.
 */
#include "runtime/xml/MemBufSequenceInputSource.h"

#include <algorithm>

namespace dravelrules_51_0 {

BinMemSequenceInputStream::BinMemSequenceInputStream(std::vector<SequencePiece> pieces) : pieces_(std::move(pieces)) {
  for (const SequencePiece& piece : pieces_) totalLength_ += piece.length;
}

XMLSize_t BinMemSequenceInputStream::readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) {
  // Once everything is delivered the amount is 0, and the returned 0 tells the parser that the
  // input has ended.
  const XMLSize_t amount = static_cast<XMLSize_t>(std::min<XMLFilePos>(maxToRead, totalLength_ - delivered_));
  XMLSize_t filled = 0;
  // One read may cross pieces: with pieces of 3 and 5 bytes, a request for 4 takes 3 from the
  // first and 1 from the second.
  while (filled < amount && current_ < pieces_.size()) {
    SequencePiece& piece = pieces_[current_];
    const XMLSize_t got = piece.stream->readBytes(toFill + filled, amount - filled);
    filled += got;
    // A read of 0 bytes also moves on, otherwise an empty piece would keep the loop running
    // forever.
    if (got == 0 || piece.stream->curPos() >= piece.length) ++current_;
  }
  delivered_ += filled;
  return filled;
}

MemBufSequenceInputSource::MemBufSequenceInputSource(const XMLCh* systemId) : xercesc::InputSource(systemId) {}

// The caller owns the result. Each call opens new piece streams, so every stream starts at the
// first byte.
xercesc::BinInputStream* MemBufSequenceInputSource::makeStream() const {
  std::vector<SequencePiece> streams;
  streams.reserve(pieces_.size());
  for (const Piece& piece : pieces_) {
    streams.push_back(SequencePiece{std::unique_ptr<xercesc::BinInputStream>(piece.source->makeStream()), piece.length});
  }
  return new BinMemSequenceInputStream(std::move(streams));
}

// Reaches the pieces present now; later ones take the encoding over in append.
void MemBufSequenceInputSource::setEncoding(const XMLCh* const encoding) {
  xercesc::InputSource::setEncoding(encoding);
  for (Piece& piece : pieces_) piece.source->setEncoding(encoding);
}

void MemBufSequenceInputSource::append(const XMLByte* bytes, XMLSize_t length) {
  // The last argument, false, leaves the ownership of the bytes with the caller.
  auto source = std::make_unique<xercesc::MemBufInputSource>(bytes, length, getSystemId(), false);
  // The piece's stream reads the caller's bytes in place.
  source->setCopyBufToStream(false);
  source->setEncoding(getEncoding());
  pieces_.push_back(Piece{std::move(source), length});
}

}  // namespace dravelrules_51_0
