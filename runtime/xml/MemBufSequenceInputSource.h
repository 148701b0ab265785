#pragma once

#include <memory>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

namespace dravelrules_51_0 {

// A piece stream and the number of bytes it holds.
struct SequencePiece {
  std::unique_ptr<xercesc::BinInputStream> stream;
  XMLFilePos length;
};

// Delivers the bytes of several piece streams one after the other.
class BinMemSequenceInputStream : public xercesc::BinInputStream {
 public:
  explicit BinMemSequenceInputStream(std::vector<SequencePiece> pieces);
  XMLFilePos curPos() const override { return delivered_; }
  XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override;
  const XMLCh* getContentType() const override { return nullptr; }

 private:
  std::vector<SequencePiece> pieces_;
  XMLFilePos totalLength_ = 0;
  XMLFilePos delivered_ = 0;
  std::size_t current_ = 0;
};

// Feeds the parser from several memory pieces in order without copying them;
// the bytes must stay alive until parsing ends.
class MemBufSequenceInputSource : public xercesc::InputSource {
 public:
  explicit MemBufSequenceInputSource(const XMLCh* systemId);
  xercesc::BinInputStream* makeStream() const override;
  void setEncoding(const XMLCh* const encoding) override;
  virtual void append(const XMLByte* bytes, XMLSize_t length);

 private:
  struct Piece {
    std::unique_ptr<xercesc::MemBufInputSource> source;
    XMLSize_t length;
  };
  std::vector<Piece> pieces_;
};

}  // namespace dravelrules_51_0
