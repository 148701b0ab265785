#!/usr/bin/env python3
"""Writes the built-in print template data/print/2022_q71.xml.

The form tree follows the generated containers and fields of the form
(generated/MetaKopf_olva_q71_2022.cpp, generated/MetaFeldTabelle_olva_q71_2022.cpp):
one block per container with its heading, one field per field row with its
line number and label, the repeated containers as repeated blocks. Headings
and labels come from tools/print/beschriftungen.tsv; a container or field
without a text there stops the generator. Amount fields print in two columns:
assessment bases (whole euros) in the left one, taxes (euros and cents) in the
right one, a tax on the line of its base on the same row.

Usage: vorlage_erzeugen.py [PROJECT_ROOT [OUTPUT]]; the output is checked in
and carried compressed in the library, and a test keeps both equal.
"""
import re
import sys
from xml.sax.saxutils import quoteattr

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
AUSGABE = sys.argv[2] if len(sys.argv) > 2 else f"{ROOT}/data/print/2022_q71.xml"
KOPF = open(f"{ROOT}/generated/MetaKopf_olva_q71_2022.cpp", encoding="utf-8").read()
FELDER = open(f"{ROOT}/generated/MetaFeldTabelle_olva_q71_2022.cpp", encoding="utf-8").read()

container = [(m.group(1), int(m.group(2) or 1))
             for m in re.finditer(r'container\("([^"]+)"(?:,\s*(\d+))?\)', KOPF)]
felder = [(m.group(1), m.group(2), m.group(3) or "") for m in
          re.finditer(r'feld\("([^"]+)",\s*(\w+)(?:,\s*"([^"]*)")?', FELDER)]
formate = {m.group(2): (m.group(1), m.group(3)) for m in
           re.finditer(r'constexpr FormatParameter(\w+) (P\d+)\{([^}]*)', FELDER)}
transient = {"Informationsteil", "HinweisUStBescheid"}


def lies_texte():
    texte = {}
    with open(f"{ROOT}/tools/print/beschriftungen.tsv", encoding="utf-8") as datei:
        for nummer, zeile in enumerate(datei, 1):
            zeile = zeile.rstrip("\n")
            if not zeile or zeile.startswith("#"):
                continue
            kennung, _, text = zeile.partition("\t")
            if not text.strip() or kennung in texte:
                sys.exit(f"beschriftungen.tsv:{nummer}: leerer oder doppelter Eintrag {kennung}")
            # No line break between a paragraph sign or a number and what belongs to it.
            texte[kennung] = text.strip().replace("§ ", "§\u00a0").replace(" %", "\u00a0%")
    return texte


TEXTE = lies_texte()


def text_von(kennung):
    if kennung not in TEXTE:
        sys.exit(f"beschriftungen.tsv: kein Text fuer {kennung}")
    return TEXTE[kennung]


def spalte_von(pfad, satz):
    """Which column a field's value goes to: "bmg" (whole euros), "steuer"
    (euros and cents) or "wert" (any other value)."""
    art, parameter = formate[satz]
    if art != "Zahl" or "/Ang_Grdst/" in pfad:
        return "wert"
    werte = [w.strip() for w in parameter.split(",")]
    geld, nachkomma = werte[10] == "true", int(werte[4])
    if not geld:
        return "wert"
    return "steuer" if nachkomma else "bmg"


# The first of the two amounts of a line with two amounts in cents goes left.
ZWEI_BETRAEGE = "/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr"
ERGEBNIS = "E3011401"


def a(**werte):
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in werte.items())


zeilen = []
w = zeilen.append


def element(einzug, tag, **attribute):
    w(f'{" " * einzug}<{tag}{a(**attribute)}/>')


w('<?xml version="1.0" encoding="UTF-8"?>')
w('<olvaprint template="ust" kr-veranlagungszeitraum="2022" kr-datenart="Q71" kr-label="15.0">')
for klasse in ["XMLHaruDruckText", "XMLHaruDruckTextFrei", "XMLHaruDruckZeile", "XMLHaruLaufdatenbereich",
               "XMLHaruDruckRechteck", "XMLHaruDruckLinie", "XMLHaruDruckTrennlinie", "XMLHaruErstelleDokument",
               "XMLHaruTabellenZeile", "XMLHaruDruckSpalte", "XMLHaruDruckSpalteDef"]:
    element(1, "registrierklasse", klassenname=klasse, elementname=klasse[3:])
element(1, "registrierklasse", klassenname="XMLHaruDruckUStQ71Bearbeitungshinweis",
        elementname="HaruDruckUStQ71Bearbeitungshinweis")

w(' <konfigurationen>')
for name in ["swhersteller", "server"]:
    w(f'  <konfiguration{a(name=name, klienten=name, typ="pdf")}>')
    w('   <komponente name="FormatTemplateRenderer" klasse="FormatTemplateRendererIndexed">')
    element(4, "variable", varname="benutzeKomponenten",
            varstringwert="PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant")
    w('   </komponente>')
    element(3, "komponente", name="BlockVariableAttendant", klasse="BlockVariableAttendant")
    w('   <komponente name="PropertyPublisherAttendant" klasse="PropertyPublisherAttendant">')
    element(4, "variable", varname="exportModus", varstringwert="MAPPING")
    w('   </komponente>')
    element(3, "komponente", name="MainIteratorAttendant", klasse="UStQ71GenericIteratorAttendant")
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
    ("1031_lang", "Die Steuererklärung wurde authentifiziert übermittelt. Sie bedarf keiner Unterschrift. "
                  "Der Bescheid wird zum elektronischen Abruf bereitgestellt.", True),
    ("1031_kurz", "Die Steuererklärung wurde authentifiziert übermittelt. Sie bedarf keiner Unterschrift.", True),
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
    ("k_steuernummer", "${steuernummer_oder_ordnungsbegriff_seite1}"),
    ("k_steuernummer_folgeseiten", "${steuernummer_oder_ordnungsbegriff_seite2ff}"),
    ("k_finanzamt", "An das ${export.meta.finanzamtname}"),
    ("k_druckmodus_hinweis", "${export.druckmodus.hinweis}"),
    ("k_vorschau", "Vorschau - dieser Ausdruck ist nicht zur Abgabe an das Finanzamt bestimmt."),
    ("k_seite", "Seite ${haru.seitennummer} von ${haru.seitengesamt}"),
    ("k_programmversion", "${export.meta.programmversion}"),
    ("k_copyright", "${export.meta.copyright} "),
    ("k_fusstext", "${export.meta.fusstext}"),
    ("k_nicht_fa", "Dieser Ausdruck ist nicht für das Finanzamt bestimmt."),
    ("k_nicht_fa_zusatz", "Die Daten der Steuererklärung wurden elektronisch an das Finanzamt übermittelt."),
    ("k_unternehmer", "Unternehmer: ${export.steuernamen}"),
    ("k_zeitraum", "Veranlagungszeitraum ${export.meta.veranlagungszeitraum}"),
    ("k_unterfallart", "Unterfallart ${export.meta.unterfallart}"),
    ("k_vorgang", "Vorgang ${export.meta.vorgang}"),
    ("k_telenummer", "Telenummer ${export.meta.telenummer}"),
    ("k_ausfertigung", "Ausgefertigt am ${export.meta.ausfertigungsdatum}"),
    ("k_datenuebermittlung", "Authentifiziert übermittelt am ${export.meta.datenuebermittlung.datum} um "
                             "${export.meta.datenuebermittlung.zeit} Uhr"),
    ("k_testfall", "Testfall - keine echte Steuererklärung"),
    ("k_spalte_zeile", "Zeile"),
    ("k_spalte_kz", "Kz"),
    ("k_spalte_bmg", "Bemessungsgrundlage ohne Umsatzsteuer\nvolle EUR"),
    ("k_spalte_steuer", "Steuer\nEUR, Ct"),
    ("k_spalte_betrag_euro", "Betrag\nvolle EUR"),
    ("k_spalte_betrag_cent", "Betrag\nEUR, Ct"),
    ("k_spalte_15a_abziehbar", "nachträglich abziehbar\nEUR, Ct"),
    ("k_spalte_15a_zurueck", "zurückzuzahlen\nEUR, Ct"),
    ("k_spalte_fv", "Summe der Bemessungsgrundlagen\nvolle EUR"),
    ("k_kz_hinweis", "Kz: Kennzahl des amtlichen Vordrucks"),
    ("k_wiederholung_ausgelassen", "Weitere Einträge nicht gedruckt (Anzahl: ${wiederholung.ausgelassen}): der Vordruck "
                                   "fasst nur ${wiederholung.max}."),
    ("k_usb", "Untersachbereich ${untersachbereich.aktuellerUSB}"),
    ("k_abschlusszahlung", "Abschlusszahlung: noch an das Finanzamt zu entrichten"),
    ("k_erstattung", "Erstattungsanspruch: vom Finanzamt zu erstatten"),
    ("k_ausgeglichen", "Weder Abschlusszahlung noch Erstattung"),
    ("k_mitwirkung_titel", "Mitwirkung bei der Anfertigung der Steuererklärung"),
    ("k_mitwirkung_name", "${export.mitwirkung.nachname} ${export.mitwirkung.vorname}"),
    ("k_mitwirkung_name_ende", "${export.mitwirkung.nachname.ende} ${export.mitwirkung.vorname.ende}"),
    ("k_mandantennummer", "Mandantennummer: ${export.mitwirkung.mandantennummer}"),
    ("k_mandantennummer_ende", "Mandantennummer: ${export.mitwirkung.mandantennummer.ende}"),
    ("k_signatur_titel", "Übermittlung der Steuererklärung"),
    ("k_freigabe_titel", "Freigabe zur Datenübermittlung durch den Unternehmer"),
    ("k_freigabe_text", "Ich habe die Angaben dieser Steuererklärung geprüft. Sie sind nach bestem Wissen und "
                        "Gewissen richtig und vollständig. Ich gebe sie zur elektronischen Übermittlung an das "
                        "Finanzamt frei."),
    ("k_komprimiert_titel", "Komprimierte Steuererklärung"),
    ("k_komprimiert_text", "Die Daten dieser Steuererklärung wurden elektronisch übermittelt. Bitte unterschreiben "
                           "Sie diesen Ausdruck und senden Sie ihn an das Finanzamt."),
    ("k_komprimiert_vorschau", "Die Daten dieser Steuererklärung sind noch nicht übermittelt. Dieser Ausdruck "
                               "ist nicht zu unterschreiben und nicht an das Finanzamt zu senden."),
    ("k_datum", "Datum"),
    ("k_unterschrift", "Unterschrift des Unternehmers"),
    ("k_hashcode", "Prüfsumme der Übermittlung: ${export.hashcode}"),
    ("layout.pdf.zeilenabstand.erstesFeldImBlock", "2"),
]
w(' <globalevariablen>')
for name, wert in globale:
    element(2, "variable", varname=name, varstringwert=wert)
w(' </globalevariablen>')

# The page frame and the print-out's own texts, around the form data.
ausgaben = [
    ("vorlage_nichtFA_hinweis", "anfang", None),
    ("vorlage_dokument", "dokument", None),
    ("vorlage_kopf", "kopf", "1-"),
    ("vorlage_fuss", "fuss", "1-"),
    ("vorlage_kopfdaten", "anfang", None),
    ("vorlage_testfall", "anfang", None),
    ("vorlage_ende", "ende", None),
    ("vorlage_mitwirkung", "ende", None),
    ("vorlage_signatur", "ende", None),
    ("vorlage_freigabe", "ende", None),
    ("vorlage_komprimiert", "ende", None),
    ("vorlage_bearbeitungshinweis", "ende", None),
    ("vorlage_hashcode", "ende", None),
]
for ref, position, bereich in ausgaben:
    extra = f' druckbereich="{bereich}"' if bereich else ""
    w(f' <ausgabe{a(vorlageRef=ref, position=position)}{extra}/>')

# Form tree: containers by path, fields below their container.
wiederholt = {pfad: maximum for pfad, maximum in container if maximum > 1}
kinder = {}
for pfad, _ in container:
    kinder.setdefault(pfad.rsplit("/", 1)[0], []).append(pfad)
felder_von = {}
for pfad, satz, zeile in felder:
    if pfad.rsplit("/", 1)[1] in transient:
        continue
    felder_von.setdefault(pfad.rsplit("/", 1)[0], []).append((pfad, satz, zeile))
ja_nein = {pfad for pfad, satz, _ in felder if formate[satz][0] == "JaNein"}
auswahl = {pfad for pfad, satz, _ in felder if formate[satz][0] == "Enumeration"}


def alle_felder(pfad):
    ergebnis = list(felder_von.get(pfad, []))
    for kind in kinder.get(pfad, []):
        ergebnis += alle_felder(kind)
    return ergebnis


def spaltenkopf(abschnitt):
    """The column headings of a top-level section with amount lines."""
    spalten = {spalte_von(pfad, satz) for pfad, satz, _ in alle_felder(abschnitt)}
    if "bmg" in spalten and "steuer" in spalten:
        return "vorlage_spaltenkopf"
    if "bmg" in spalten:
        return "vorlage_spaltenkopf_fv" if abschnitt.startswith("/FV/") else "vorlage_spaltenkopf_betrag"
    if "steuer" in spalten:
        return "vorlage_spaltenkopf_steuer"
    return None


def feld_vorlage(pfad, satz, vorgaenger):
    if pfad.endswith("/" + ERGEBNIS):
        return "vorlage_angabe_ergebnis"
    spalte = spalte_von(pfad, satz)
    if pfad.startswith(ZWEI_BETRAEGE + "/"):
        links = vorgaenger is None or vorgaenger[2] != feld_zeile[pfad]
        return "vorlage_angabe_bmg" if links else "vorlage_angabe_steuer"
    return {"bmg": "vorlage_angabe_bmg", "steuer": "vorlage_angabe_steuer", "wert": "vorlage_angabe"}[spalte]


feld_zeile = {pfad: zeile for pfad, _, zeile in felder}


def block(pfad, tiefe, einzug):
    name = pfad.rsplit("/", 1)[1]
    vorlage = "vorlage_abschnitt" if tiefe == 1 else "vorlage_unterabschnitt"
    w(f'{" " * einzug}<block{a(name=name, uid=pfad, vorlageRef=vorlage, kontext=pfad)}>')
    element(einzug + 1, "textvariable", name="block.text", wert=text_von(pfad))
    trigger = None
    if tiefe == 1 and not pfad.startswith("/USt2A/Ber_VoSt_15a"):
        trigger = spaltenkopf(pfad)
    elif pfad == ZWEI_BETRAEGE:
        trigger = "vorlage_spaltenkopf_15a"
    if trigger:
        element(einzug + 1, "vorlagentrigger", vorlageRef=trigger)
    inhalt_einzug = einzug + 1
    if pfad in wiederholt:
        w(f'{" " * inhalt_einzug}<wiederholungsblock'
          f'{a(kontext=pfad, max=wiederholt[pfad], vorlageRefAusgelassen="vorlage_wiederholung_ausgelassen")}>')
        inhalt_einzug += 1
        if pfad.startswith("/FV/"):
            for nr in range(1, wiederholt[pfad] + 1):
                w(f'{" " * inhalt_einzug}<index{a(nr=nr)}>'
                  f'<textvariable{a(name="wiederholung.text", wert=f"Vertretener Unternehmer Nr. {nr}")}/></index>')
            element(inhalt_einzug, "statischerinhaltwhb", vorlageRef="vorlage_wiederholung", position="1")
        else:
            element(inhalt_einzug, "statischerinhaltwhb", vorlageRef="vorlage_wiederholung_grundstueck",
                    position="1")
    vorgaenger = None
    for feld, satz, zeile in felder_von.get(pfad, []):
        kennung = feld.rsplit("/", 1)[1]
        extra = {}
        if zeile:
            extra["zeilennummer"] = zeile
        if feld in ja_nein:
            extra["jaWert"] = "1"
        if feld in auswahl:
            extra["oberflaechenwertDrucken"] = "ja"
        attribute = a(id=feld, vorlageRef=feld_vorlage(feld, satz, vorgaenger), **extra)
        w(f'{" " * inhalt_einzug}<feld{attribute}>'
          f'<textvariable{a(name="feldtext", wert=text_von(kennung))}/></feld>')
        vorgaenger = (feld, satz, zeile)
    for kind in kinder.get(pfad, []):
        if alle_felder(kind):
            block(kind, tiefe + 1, inhalt_einzug)
    if pfad in wiederholt:
        w(f'{" " * (einzug + 1)}</wiederholungsblock>')
    w(f'{" " * einzug}</block>')


TITEL = {
    "USt2A": "Umsatzsteuererklärung 2022 - Vordruck USt 2 A",
    "UN": "Anlage UN zur Umsatzsteuererklärung 2022 - für im Ausland ansässige Unternehmer",
    "FV": "Anlage FV zur Umsatzsteuererklärung 2022 - Fiskalvertreter",
}
# The adviser's part closes the main form, as on the paper form.
AM_ENDE = ["/USt2A/Mitwirk"]

w(' <laufdaten>')
for vordruck in ["USt2A", "UN", "FV"]:
    w(f'  <vordruck{a(name=vordruck, vorlageRef="neuerVordruck")}>')
    element(3, "textvariable", name="vordruck.titel", wert=TITEL[vordruck])
    # The form's own container holds its sections, so that the blocks nest as the containers do; its
    # heading is the form's title, which the form's template prints.
    w(f'   <block{a(name=vordruck, uid="/" + vordruck, kontext="/" + vordruck)}>')
    element(4, "textvariable", name="block.text", wert=TITEL[vordruck])
    abschnitte = kinder.get("/" + vordruck, [])
    for kind in [k for k in abschnitte if k not in AM_ENDE] + [k for k in abschnitte if k in AM_ENDE]:
        if alle_felder(kind):
            block(kind, 1, 4)
    w('   </block>')
    w('  </vordruck>')
element(2, "hinweistext", vorlageRef="vorlage_hinweistext",
        text="Informationen zur Verarbeitung personenbezogener Daten in der Steuerverwaltung und über Ihre "
             "Rechte nach der Datenschutz-Grundverordnung sowie über Ihre Ansprechpartner in "
             "Datenschutzfragen entnehmen Sie bitte dem allgemeinen Informationsschreiben der "
             "Finanzverwaltung, das Sie bei Ihrem Finanzamt erhalten.")
w(' </laufdaten>')

with open(f"{ROOT}/tools/print/formatvorlagen.xml", encoding="utf-8") as datei:
    for zeile in datei:
        if not zeile.lstrip().startswith("<!--"):
            w(zeile.rstrip("\n"))
w('</olvaprint>')

with open(AUSGABE, "w", encoding="utf-8") as out:
    out.write("\n".join(zeilen) + "\n")
