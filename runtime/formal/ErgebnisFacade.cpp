/*
 * Gathers findings in a list and passes that list's heap room on from one facade to the next on
 * the same thread. The public add functions end in add, which appends one entry holding its own
 * texts. On destruction the emptied list goes into a per-thread slot, and a facade without room
 * takes it from there at its first finding.
 */
#include "runtime/formal/ErgebnisFacade.h"

#include <utility>

#include "base/ThreadKept.h"

namespace dravelrules_51_0 {

namespace {

// The emptied list of findings gone before, one per thread, kept up to a size.
struct KeptList {
  // Counted in capacity, not in findings held: a list that grew past this is freed, so one run
  // with very many findings does not tie up memory for the thread.
  static constexpr std::size_t kMostEntries = 256;
  std::vector<ErgebnisEintrag> entries;
};

}  // namespace

ErgebnisFacade::~ErgebnisFacade() {
  if (eintraege_.capacity() == 0 || eintraege_.capacity() > KeptList::kMostEntries) return;
  KeptList* kept = olva::base::ThreadOwned<KeptList>::get();
  // A slot that already has room keeps it, and this list is then freed as usual.
  if (kept == nullptr || kept->entries.capacity() != 0) return;
  // Clearing destroys the findings but leaves the capacity, so the slot only ever receives room,
  // not old entries.
  eintraege_.clear();
  kept->entries = std::move(eintraege_);
}

void ErgebnisFacade::add(int art, std::string_view regelPfad, std::string_view regelNummer,
                         const IIdentifier& identifier, std::string&& meldung) {
  // Capacity 0 means nothing was stored yet, so replacing the list loses no finding. When the slot
  // is empty too, push_back allocates as usual.
  if (eintraege_.capacity() == 0) {
    KeptList* kept = olva::base::ThreadOwned<KeptList>::get();
    if (kept != nullptr) eintraege_ = std::move(kept->entries);
  }
  // The texts are copied once, the message taken over.
  eintraege_.push_back(ErgebnisEintrag{std::string(regelNummer), art, std::string(regelPfad), std::move(meldung),
                                       RtExternalIdentifier(identifier)});
}

void ErgebnisFacade::addFinding(int art, std::string_view regelPfad, std::string_view regelNummer,
                                const IIdentifier& identifier, std::string&& meldung) {
  // Any art other than FEHLER and HINWEIS is stored as INFO: 7, for example, becomes 2.
  const int kind = art == ErgebnisEintrag::FEHLER || art == ErgebnisEintrag::HINWEIS ? art : ErgebnisEintrag::INFO;
  add(kind, regelPfad, regelNummer, identifier, std::move(meldung));
}

void ErgebnisFacade::addInfo(const std::string& regelPfad, const std::string& regelNummer,
                             const IIdentifier& identifier, const std::string& meldung) {
  // The copy is needed because add takes its message over, while the caller's string here is const
  // and stays unchanged.
  add(ErgebnisEintrag::INFO, regelPfad, regelNummer, identifier, std::string(meldung));
}

void ErgebnisFacade::addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                                const IIdentifier& identifier, const std::string& meldung) {
  add(ErgebnisEintrag::HINWEIS, regelPfad, regelNummer, identifier, std::string(meldung));
}

void ErgebnisFacade::addFehler(const std::string& regelPfad, const std::string& regelNummer,
                               const IIdentifier& identifier, const std::string& meldung) {
  add(ErgebnisEintrag::FEHLER, regelPfad, regelNummer, identifier, std::string(meldung));
}

int ErgebnisFacade::getAnzahlMitFilter(const std::string& /*filter*/) const { return static_cast<int>(eintraege_.size()); }

}  // namespace dravelrules_51_0
