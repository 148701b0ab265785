#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print/PrintEngine.h"
#include "host/print/engine/Einstellungen.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The substitute host's print engine: reads the page description
// (Seitenbeschreibung.h), runs the fixation and walks the print data with
// the attendants (Lauf.h), chooses conditional templates (Bedingungen.h),
// lays out the templates' print elements (Vorlagen.h, HostElemente.h) on A4
// pages (Layout.h) and writes the PDF with libharu (PdfDokument.h).
class HaruEngine : public plugin2::iface::IPrintEngine {
 public:
  // Result codes of run: the page description cannot be read or holds an
  // element, class or reference the engine cannot use; a print class or
  // element failed during the run; the PDF could not be written.
  static constexpr int kSeitenbeschreibungFehlerhaft = 610401001;
  static constexpr int kDruckAbgebrochen = 610401002;
  static constexpr int kPdfNichtGeschrieben = 610401003;

  using Einstellungen = engine::Einstellungen;

  HaruEngine() = default;
  explicit HaruEngine(Einstellungen einstellungen) : einstellungen_(std::move(einstellungen)) {}

  int run(plugin2::iface::ITransferData* context, plugin2::iface::IPrintDaten* printDaten,
          ObjectFactory& factory, const plugin2::iface::ProcessingInfoList& processingInfo,
          const std::string& pageDescription, bool severalBlocks, int reserved, int extra) override;

  const Einstellungen& getEinstellungen() const { return einstellungen_; }
  // The calls of the last run, one line each ("beginFeld /USt2A/...").
  const std::vector<std::string>& getProtokoll() const { return protokoll_; }
  // PDFs written to the buffer, by output name.
  const std::map<std::string, std::string>& getPuffer() const { return puffer_; }

 private:
  Einstellungen einstellungen_;
  std::vector<std::string> protokoll_;
  std::map<std::string, std::string> puffer_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
