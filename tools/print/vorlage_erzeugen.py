#!/usr/bin/env python3
"""Writes the built-in print template data/print/2022_q71.xml.

The form tree follows the generated containers and fields of the form
(generated/MetaKopf_olva_q71_2022.cpp, generated/MetaFeldTabelle_olva_q71_2022.cpp):
one block per container, one field per field row with its line number; repeated
containers become repeated blocks. Run from the project root; the output is
checked in and carried compressed in the library.
"""
import re
import sys
from xml.sax.saxutils import quoteattr, escape

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
KOPF = open(f"{ROOT}/generated/MetaKopf_olva_q71_2022.cpp", encoding="utf-8").read()
FELDER = open(f"{ROOT}/generated/MetaFeldTabelle_olva_q71_2022.cpp", encoding="utf-8").read()

container = [(m.group(1), int(m.group(2) or 1))
             for m in re.finditer(r'container\("([^"]+)"(?:,\s*(\d+))?\)', KOPF)]
felder = [(m.group(1), m.group(3)) for m in
          re.finditer(r'feld\("([^"]+)",\s*(\w+)(?:,\s*"([^"]*)")?', FELDER)]
formate = {m.group(2): m.group(1) for m in re.finditer(r'constexpr FormatParameter(\w+) (P\d+)', FELDER)}
satz = {m.group(1): m.group(2) for m in re.finditer(r'feld\("([^"]+)",\s*(\w+)', FELDER)}
# The first yes/no field prints the value "1" as yes; the first enumeration its display text.
ja_nein = next((pfad for pfad, _ in felder if formate.get(satz[pfad]) == "JaNein"), None)
aufzaehlung = next((pfad for pfad, _ in felder if formate.get(satz[pfad]) == "Enumeration"), None)

TITEL = {
    "USt2A": "Umsatzsteuererklärung", "UN": "Anlage UN", "FV": "Anlage FV",
}


def lesbar(name):
    """Container names such as "Ber_VoSt_15a" as a heading."""
    return name.replace("_", " ")


def a(**werte):
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in werte.items())


zeilen = []
w = zeilen.append
w('<?xml version="1.0" encoding="UTF-8"?>')
w('<olvaprint template="ust" kr-veranlagungszeitraum="2022" kr-datenart="Q71" kr-label="15.0">')
for klasse in ["XMLHaruDruckText", "XMLHaruDruckTextFrei", "XMLHaruDruckZeile", "XMLHaruLaufdatenbereich",
               "XMLHaruDruckRechteck", "XMLHaruDruckLinie", "XMLHaruDruckTrennlinie", "XMLHaruErstelleDokument",
               "XMLHaruTabellenZeile", "XMLHaruDruckSpalte", "XMLHaruDruckSpalteDef"]:
    w(f' <registrierklasse{a(klassenname=klasse, elementname=klasse[3:])}/>')
w(' <registrierklasse klassenname="XMLHaruDruckUStQ71Bearbeitungshinweis" '
  'elementname="HaruDruckUStQ71Bearbeitungshinweis"/>')
w(' <konfigurationen>')
for name in ["swhersteller", "server"]:
    w(f'  <konfiguration{a(name=name, klienten=name, typ="pdf")}>')
    w('   <komponente name="FormatTemplateRenderer" klasse="FormatTemplateRendererIndexed">')
    w('    <variable varname="benutzeKomponenten" '
      'varstringwert="PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant"/>')
    w('   </komponente>')
    w('   <komponente name="BlockVariableAttendant" klasse="BlockVariableAttendant"/>')
    w('   <komponente name="PropertyPublisherAttendant" klasse="PropertyPublisherAttendant">')
    w('    <variable varname="exportModus" varstringwert="MAPPING"/>')
    w('   </komponente>')
    w('   <komponente name="MainIteratorAttendant" klasse="UStQ71GenericIteratorAttendant"/>')
    w('  </konfiguration>')
w(' </konfigurationen>')
export = ["export.meta.programmversion", "steuernummer_oder_ordnungsbegriff_seite1",
          "steuernummer_oder_ordnungsbegriff_seite1_sb", "steuernummer_oder_ordnungsbegriff_seite2ff",
          "export.steuernamen", "export.meta.telenummer", "export.meta.copyright",
          "export.meta.veranlagungszeitraum", "export.meta.unterfallart",
          "export.meta.veranlagungszeitraum.kurzform", "export.meta.vorgang", "export.meta.finanzamtname",
          "export.block103031.beschreibung"]
w(' <fixierungen typ="PDF">')
w(f'  <fixierungsklasse{a(klasse="UStQ71Vorbereitung", exportvariablen=",".join(export))}>')
parameter = [
    ("1031_lang", "Die Umsatzsteuererklärung wurde authentifiziert übermittelt. Ein Bescheid wird erteilt.", True),
    ("1031_kurz", "Die Umsatzsteuererklärung wurde authentifiziert übermittelt. Sie bedarf keiner Unterschrift.",
     True),
    ("feldid.stpfl1.vorname", "/USt2A/Allg/Unternehmen/E3000902", False),
    ("feldid.stpfl1.nachname", "/USt2A/Allg/Unternehmen/E3000901", False),
    ("mitwirkung.telefon.feldid", "/USt2A/Mitwirk/Kontakt/E3002505", False),
    ("prefix.steuernummer", "Steuernummer ", False),
    ("prefix.ordnungsbegriff", "Ordnungsbegriff ", False),
    ("prefix.programmversion", "Programmversion ", False),
    ("schluesselbereich.prefixFuerSteuerIds", "ID: ", False),
    ("mitwirkung.telefon.prefixWennNumerisch", "Telefon: ", False),
    ("ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff.", False),
    ("mitwirkung.berater", "Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:", False),
    ("block103031_beschreibung_zusatz", "Bei der Anfertigung dieser Steuererklärung hat niemand mitgewirkt.", False),
]
for name, wert, krv in parameter:
    extra = ' KRV="1"' if krv else ""
    w(f'   <variable{a(varname=name, varstringwert=wert)}{extra}/>')
w('  </fixierungsklasse>')
w(' </fixierungen>')

globale = [
    ("k_titel", "Umsatzsteuererklärung ${export.meta.veranlagungszeitraum}"),
    ("k_druckmodus_hinweis", "${export.druckmodus.hinweis}"),
    ("k_copyright", "${export.meta.copyright} "),
    ("k_datenuebermittlung", "Übermittelt am ${export.meta.datenuebermittlung.datum} um "
                             "${export.meta.datenuebermittlung.zeit}"),
    ("k_seite", "Seite ${haru.seitennummer} von ${haru.seitengesamt}"),
    ("k_steuernummer", "${steuernummer_oder_ordnungsbegriff_seite1}"),
    ("k_steuernummer_folgeseiten", "${steuernummer_oder_ordnungsbegriff_seite2ff}"),
    ("k_finanzamt", "An das ${export.meta.finanzamtname}"),
    ("k_unternehmer", "Unternehmer: ${export.steuernamen}"),
    ("k_ausfertigung", "Ausgefertigt am ${export.meta.ausfertigungsdatum}"),
    ("k_programmversion", "${export.meta.programmversion}"),
    ("k_telenummer", "Telenummer ${export.meta.telenummer}"),
    ("k_unterfallart", "Unterfallart ${export.meta.unterfallart}"),
    ("k_vorgang", "Vorgang ${export.meta.vorgang}"),
    ("k_zeitraum_kurz", "${export.meta.veranlagungszeitraum.kurzform}"),
    ("k_signiert", "${export.block103031.beschreibung}"),
    ("k_signiert_1", "${export.block103031.beschreibung.1}"),
    ("k_signiert_2", "${export.block103031.beschreibung.2}"),
    ("k_signiert_zusatz", "${export.block103031.beschreibung.zusatz}"),
    ("k_mitwirkung", "${export.mitwirkung.berater}"),
    ("k_mitwirkung_name", "${export.mitwirkung.nachname} ${export.mitwirkung.vorname}"),
    ("k_mitwirkung_name_ende", "${export.mitwirkung.nachname.ende} ${export.mitwirkung.vorname.ende}"),
    ("k_mitwirkung_telefon", "${export.mitwirkung.aufbereiteteTelefonNr}"),
    ("k_mitwirkung_telefon_ende", "${export.mitwirkung.aufbereiteteTelefonNr.ende}"),
    ("k_nicht_fa", "Dieser Ausdruck ist nicht für das Finanzamt bestimmt."),
    ("k_vorschau", "Vorschau - nicht zur Abgabe bestimmt"),
    ("k_freigabe_fzd", "Freigabe zur Datenübermittlung durch den Steuerpflichtigen"),
    ("k_freigabe_fzdomstb", "Die Daten wurden authentifiziert übermittelt."),
    ("k_komprimiert", "Komprimierte Erklärung - bitte unterschrieben an das Finanzamt senden"),
    ("k_unterschrift", "Datum, Unterschrift"),
    ("k_kennzahl", "Kz"),
    ("k_wert", "Wert"),
    ("k_zeile", "Zeile"),
    ("k_usb", "USB"),
    ("k_testfall", "Testfall: ${export.steuerfall.istTestfall}"),
    ("k_fusstext", "${export.meta.fusstext}"),
    ("k_hinweis_datenschutz", "Informationen zum Datenschutz finden Sie unter www.finanzamt.de."),
    ("layout.pdf.zeilenabstand.erstesFeldImBlock", "2"),
]
w(' <globalevariablen>')
for name, wert in globale:
    w(f'  <variable{a(varname=name, varstringwert=wert)}/>')
w(' </globalevariablen>')

vorlagen = '''
 <vorlage name="vorlage_kopf"><text x="15" groesse="10" fett="ja">${k_titel}</text><text x="120" groesse="9">${k_steuernummer}</text><text x="15" y="5" groesse="8">${k_finanzamt}</text><text x="120" y="5" groesse="8" bedingung="Bedingung_istVorschau">${k_druckmodus_hinweis}</text></vorlage>
 <vorlage name="vorlage_fuss"><linie x="15" laenge="180"/><text x="15" y="1" groesse="7">${k_programmversion}</text><text x="150" y="1" groesse="7" breite="45" ausrichtung="rechts">${k_seite}</text><text x="15" y="4" groesse="7">${k_copyright}</text></vorlage>
 <vorlage name="vorlage_nichtFA_hinweis" zeilenhoehe="6"><text x="15" groesse="8" fett="ja" bedingung="Bedingung_nichtFuerFABestimmt">${k_nicht_fa}</text></vorlage>
 <vorlage name="vorlage_kopfdaten" zeilenhoehe="20"><text x="15" groesse="9">${k_unternehmer}</text><text x="15" y="5" groesse="8">${k_unterfallart}   ${k_vorgang}   ${k_telenummer}</text><text x="15" y="10" groesse="8" bedingung="Bedingung_mitSendAuthVersendet">${k_datenuebermittlung}</text><text x="15" y="14" groesse="8">${k_ausfertigung}</text></vorlage>
 <vorlage name="neuerVordruck" zeilenhoehe="10"><text x="15" groesse="12" fett="ja">${vordruck.titel}</text></vorlage>
 <vorlage name="vorlage_block" zeilenhoehe="7"><text x="15" y="1" groesse="9" fett="ja">${block.text}</text></vorlage>
 <vorlage name="vorlage_kz_kopf" zeilenhoehe="5"><text x="15" groesse="7" fett="ja">${k_zeile}</text><text x="130" groesse="7" fett="ja">${k_kennzahl}</text><text x="150" groesse="7" fett="ja" breite="45" ausrichtung="rechts">${k_wert}</text></vorlage>
 <vorlage name="angabe" zeilenhoehe="5"><text x="15" groesse="6" bedingung="Bedingung_hatKennzahl_istErstesFeld">${k_kennzahl}</text><text x="20" groesse="8">${zeilennummer}</text><text x="30" groesse="8">${feldtext}</text><text x="120" groesse="7" bedingung="Bedingung_hatUSB">${k_usb}</text><text x="130" groesse="8" fett="ja">${printoutput.feld.kennzahl}</text><text x="140" breite="55" groesse="8" ausrichtung="rechts">${printoutput.feld.wert}</text></vorlage>
 <vorlage name="angabe_xfeld" zeilenhoehe="5"><text x="30" groesse="8">${feldtext}</text><text x="140" breite="55" groesse="8" ausrichtung="rechts">${printoutput.feld.wert}</text></vorlage>
 <vorlage name="vorlage_signatur" zeilenhoehe="14"><text x="15" groesse="8">${k_signiert}</text><text x="15" y="4" groesse="8">${k_signiert_1}</text><text x="15" y="8" groesse="8">${k_signiert_2}</text></vorlage>
 <vorlage name="vorlage_mitwirkung" zeilenhoehe="12"><text x="15" groesse="8">${k_mitwirkung}</text><text x="15" y="4" groesse="8">${k_signiert_zusatz}</text><text x="15" y="8" groesse="8">${k_mitwirkung_name} ${k_mitwirkung_telefon}</text></vorlage>
 <vorlage name="vorlage_freigabe" zeilenhoehe="12" bedingung="Bedingung_istFZDoderKEeU"><text x="15" groesse="9" fett="ja">${k_freigabe_fzd}</text><text x="15" y="5" groesse="8">${k_mitwirkung_name_ende} ${k_mitwirkung_telefon_ende}</text></vorlage>
 <vorlage name="vorlage_komprimiert" zeilenhoehe="20"><text x="15" groesse="9" fett="ja">${k_komprimiert}</text><linie x="15" y="15" laenge="80"/><text x="15" y="16" groesse="7">${k_unterschrift}</text></vorlage>
 <vorlage name="vorlage_bearbeitungshinweis" zeilenhoehe="2"><HaruDruckUStQ71Bearbeitungshinweis xpos="13" titel="Bearbeitungshinweis" textzeile1="1. Die aufgeführten Daten sind mit Hilfe des geprüften und genehmigten Programms sowie ggf. unter Berücksichtigung der gespeicherten Daten maschinell zu verarbeiten." textzeile2="2. Die weitere Bearbeitung richtet sich nach den Ergebnissen der maschinellen Verarbeitung." vermerk="Kontrollzahl und/oder Datenerfassungsvermerk" breitevermerk="50"/></vorlage>
 <vorlage name="vorlage_datenschutz" zeilenhoehe="6"><text x="15" groesse="7">${k_hinweis_datenschutz}</text></vorlage>
 <vorlage name="vorlage_testfall" zeilenhoehe="5"><text x="15" groesse="7" bedingung="Bedingung_istWahr" variable="export.steuerfall.istTestfall">${k_testfall}</text></vorlage>
 <vorlage name="vorlage_leer" zeilenhoehe="3"></vorlage>
'''
w(vorlagen.strip("\n"))

ausgaben = [
    ("vorlage_nichtFA_hinweis", "ende", None), ("vorlage_kopf", "kopf", "1-"), ("vorlage_fuss", "fuss", "1-"),
]
for ref, position, bereich in ausgaben:
    extra = f' druckbereich="{bereich}"' if bereich else ""
    w(f' <ausgabe{a(vorlageRef=ref, position=position)}{extra}/>')
for ref in ["vorlage_signatur", "vorlage_mitwirkung", "vorlage_freigabe", "vorlage_testfall", "vorlage_leer"]:
    w(f' <ausgabe{a(vorlageRef=ref, position="ende")}/>')
w(' <ausgabe vorlageRef="vorlage_komprimiert" position="ende" bedingung="Bedingung_variablenWert" '
  'variable="export.dokument.typ" wert="KE"/>')
w(' <ausgabe vorlageRef="vorlage_bearbeitungshinweis" position="ende" bedingung="Bedingung_variablenWert" '
  'variable="export.dokument.typ" wert="KE"/>')
w(' <ausgabe vorlageRef="vorlage_datenschutz" position="ende"/>')

# Form tree: containers by path, fields below their container.
wiederholt = {pfad: maximum for pfad, maximum in container if maximum > 1}
kinder = {}
for pfad, _ in container:
    eltern = pfad.rsplit("/", 1)[0]
    kinder.setdefault(eltern, []).append(pfad)
felder_von = {}
for pfad, zeile in felder:
    felder_von.setdefault(pfad.rsplit("/", 1)[0], []).append((pfad, zeile or ""))


def block(pfad, tiefe):
    einrueckung = "  " * (tiefe + 2)
    name = pfad.rsplit("/", 1)[1]
    inhalt = []
    for feld, zeile in felder_von.get(pfad, []):
        kennung = feld.rsplit("/", 1)[1]
        extra = ' jaWert="1"' if feld == ja_nein else ' oberflaechenwertDrucken="ja"' if feld == aufzaehlung else ""
        inhalt.append(f'{einrueckung} <feld{a(id=feld, vorlageRef="angabe", zeilennummer=zeile)}{extra}>'
                      f'<textvariable name="feldtext"{a(wert=kennung)}/></feld>')
    for kind in kinder.get(pfad, []):
        inhalt.extend(block(kind, tiefe + 1))
    kopf = f'{einrueckung}<block{a(name=name, uid=pfad, vorlageRef="vorlage_block", kontext=pfad)}>'
    text = f'{einrueckung} <textvariable name="block.text"{a(wert=lesbar(name))}/>'
    if pfad in wiederholt:
        return [kopf, text, f'{einrueckung} <wiederholungsblock{a(kontext=pfad, max=wiederholt[pfad])}>'] + \
            inhalt + [f'{einrueckung} </wiederholungsblock>', f'{einrueckung}</block>']
    return [kopf, text] + inhalt + [f'{einrueckung}</block>']


w(' <laufdaten>')
for vordruck in ["USt2A", "UN", "FV"]:
    w(f'  <vordruck{a(name=vordruck, vorlageRef="neuerVordruck")}>')
    w(f'   <textvariable name="vordruck.titel"{a(wert=TITEL[vordruck] + " 2022")}/>')
    if vordruck == "USt2A":
        w('   <statischerinhalt vorlageRef="vorlage_kopfdaten"/>')
        w('   <statischerinhalt vorlageRef="vorlage_kz_kopf"/>')
    for kind in kinder.get("/" + vordruck, []):
        zeilen.extend(block(kind, 1))
    w('  </vordruck>')
w('  <hinweistext text="Die Daten dieser Erklärung werden nach den Vorschriften der Abgabenordnung und der '
  'Datenschutz-Grundverordnung verarbeitet."/>')
w(' </laufdaten>')
w('</olvaprint>')

with open(f"{ROOT}/data/print/2022_q71.xml", "w", encoding="utf-8") as out:
    out.write("\n".join(zeilen) + "\n")
