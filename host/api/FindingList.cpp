/*
 * Unpacks findings from the byte records that add writes: one byte for the kind, the texts in the
 * order of kPackedTexts, then the number of context pairs and the pairs. A record holds no table
 * of where its texts start, so each reader walks from the front, and writer and readers must keep
 * the same order.
 */
#include "host/api/FindingList.h"

namespace olva::subhost {

void FindingList::add(const Finding& finding, Finding::Kind kind) {
  add(kind, [&finding](std::size_t i) -> std::string_view { return finding.*kPackedTexts[i]; }, finding.kontext);
}

void FindingList::read(std::size_t i, Finding& into) const {
  const unsigned char* p = records_.at(i);
  into.kind = static_cast<Finding::Kind>(*p++);
  for (const auto text : kPackedTexts) {
    std::string& out = into.*text;
    out.clear();
    texts_.decode(p, out);
  }
  into.kontext.resize(packed::readVarint(p));
  for (auto& [name, wert] : into.kontext) {
    name.clear();
    texts_.decode(p, name);
    wert.clear();
    texts_.decode(p, wert);
  }
}

Finding FindingList::operator[](std::size_t i) const {
  Finding finding;
  read(i, finding);
  return finding;
}

void FindingList::readKind(std::size_t i, Finding& into) const {
  const unsigned char* p = records_.at(i);
  into.kind = static_cast<Finding::Kind>(*p++);
  for (const auto text : kPackedTexts) {
    // The eight texts before the rule path are stepped over without decoding; what follows it is
    // not touched.
    if (text != &Finding::regelPfad) {
      texts_.skip(p);
      continue;
    }
    into.regelPfad.clear();
    texts_.decode(p, into.regelPfad);
    return;
  }
}

std::string FindingList::ticketOf(std::size_t i) const {
  // Steps over the kind byte to the ticket, the first text.
  const unsigned char* p = records_.at(i) + 1;
  std::string ticket;
  texts_.decode(p, ticket);
  return ticket;
}

std::map<std::string, std::vector<std::size_t>> FindingList::positionsByTicket() const {
  std::map<std::string, std::vector<std::size_t>> positions;
  std::string ticket;
  auto last = positions.end();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const unsigned char* p = records_[i] + 1;
    ticket.clear();
    texts_.decode(p, ticket);
    // Findings come block by block: mostly the ticket of the one before.
    if (last == positions.end() || last->first != ticket) last = positions.try_emplace(ticket).first;
    // i only rises, so each ticket's positions are in ascending order.
    last->second.push_back(i);
  }
  return positions;
}

}  // namespace olva::subhost
