/*
 * Loads two nested kits with their components, a price band with its special discounts, a customer
 * of that band and the settings that go with them. A fixed table of articles drives two passes:
 * the first creates every article, the second turns those without a type into the components of
 * KIT05. It all runs in one transaction behind a single test for KIT05, so the block is loaded
 * whole or not at all.
 */
#include "demo/KitRigheDemo.h"

#include <QDate>
#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

const QString S(const char* s) { return QString::fromUtf8(s); }

struct ArticoloKit {
    const char* codice;
    const char* descrizione;
    // Empty for a component but not null: the loader reads its first character to tell kits from
    // components.
    const char* tipo;
    double prezzo;
    const char* note;
};

// The order counts, since components are numbered as they come here: VITE05 1, DADO05 2, RON05 3.
// An article added with an empty type becomes a component of KIT05 as well. The three prices make
// 30.00 against the kit's 20.00, and a third of 20.00 is not a whole number of cents.
const ArticoloKit kArticoli[] = {
    {"KIT05", "Kit fissaggio scaffale", "K", 20.00,
     "<DescAltComp>VITE05;Vite inox brunita</DescAltComp><DescAltComp>DADO05;Dado cieco</DescAltComp>"},
    {"KIT05S", "Confezione kit fissaggio", "K", 25.00, "<FasciaRiferimento=1>"},
    {"VITE05", "Vite M6", "", 10.00, ""},
    {"DADO05", "Dado M6", "", 10.00, ""},
    {"RON05", "Rondella M6", "", 10.00, ""},
};

// Adds a shared setting, one without a user, unless it exists; an existing value is left alone.
// Any column name other than MEMO falls back to TESTO.
void impostazione(Scrittura& w, const QString& nome, const QString& colonna, const QString& testo)
{
    if (w.riga(S("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"), {{S("NOME"), nome}})) return;
    // The column comes from the two names below only.
    const QString c = colonna == QLatin1String("MEMO") ? S("MEMO") : S("TESTO");
    // A column name cannot be a bound parameter, so it is joined into the statement; name and text
    // stay bound.
    w.esegui(S("INSERT INTO TABX (CODICE, NOME, ") + c + S(") VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{S("NOME"), nome}, {S("TESTO"), testo}});
}

} // namespace

void CaricaKitRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Nothing has been written yet, so leaving without a commit loses nothing. While KIT05 exists
    // the settings at the end are not looked at either.
    if (w.riga(S("SELECT 1 FROM ANAMAG WHERE CODICE = 'KIT05'"), {})) return;
    const QDate oggi = QDate::currentDate();
    for (const ArticoloKit& a : kArticoli) {
        // One number serves both tables: the ANAMAG2 row takes the same ID as its ANAMAG row.
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        w.inserisci("ANAMAG", {{S("ID"), id},
                               {S("CODICE"), S(a.codice)},
                               {S("DESCRIZIONE1"), S(a.descrizione)},
                               {S("TIPOARTICOLO"), S(a.tipo)},
                               {S("UDM"), *a.tipo ? S("NR") : S("PZ")},
                               {S("CODIVA"), 22},
                               {S("PREZZOVENDITA"), a.prezzo},
                               {S("NOTE"), S(a.note)},
                               {S("STATUS"), 0},
                               {S("DATACREAZIONE"), oggi},
                               {S("DATAULTIMAMODIFICA"), oggi}});
        w.inserisci("ANAMAG2", {{S("ID"), id}, {S("CODICE"), S(a.codice)}});
    }
    int nriga = 0;
    // The members with their articles' descriptions (the kit's notes give
    // two of them another one in the rows).
    for (const ArticoloKit& a : kArticoli) {
        if (*a.tipo) continue;
        const QString c = S(a.codice);
        w.inserisci("DISTINT", {{S("CODICEARTICOLO"), S("KIT05")},
                                {S("ESTENSIONECODICE"), S("0")},
                                {S("NRIGA"), ++nriga},
                                {S("CODICECOMPONENTE"), c},
                                {S("QUANTITACOMPONENTE"), 1},
                                {S("UDM"), S("PZ")},
                                {S("DESCRIZIONECOMPONENTE"), S(a.descrizione)},
                                {S("PREZZO"), 10.00},
                                {S("NOSTAMPAFT"), c == QLatin1String("RON05") ? 1 : 0}});
    }
    // The outer kit has KIT05 itself as its only component, which makes a kit inside a kit.
    w.inserisci("DISTINT", {{S("CODICEARTICOLO"), S("KIT05S")},
                            {S("ESTENSIONECODICE"), S("0")},
                            {S("NRIGA"), 1},
                            {S("CODICECOMPONENTE"), S("KIT05")},
                            {S("QUANTITACOMPONENTE"), 1},
                            {S("UDM"), S("NR")},
                            {S("DESCRIZIONECOMPONENTE"), S("Kit fissaggio scaffale")},
                            {S("PREZZO"), 20.00},
                            {S("NOSTAMPAFT"), 0}});

    // A band whose special-discount list grants 10 + 5 on KIT05, and the
    // customer of that band.
    const auto massimo = w.riga(S("SELECT COALESCE(MAX(ID), 0) FROM FASCESC"), {});
    // Takes the number after the highest band: 4 gives 5, and an empty table gives 0 + 1 = 1. The
    // discount list has the fixed number 905 instead.
    const int fascia = massimo ? (*massimo)[0].asInteger() + 1 : 1;
    const int lista = 905;
    w.inserisci("FASCESC", {{S("ID"), fascia}, {S("NOME"), S("Kit speciali")}, {S("LISTINOSCONTISPEC"), QString::number(lista)}});
    w.inserisci("LISTSCDTSCO", {{S("IDLISTSC"), lista},
                                {S("DESCRIZIONE"), S("Sconti speciali kit")},
                                {S("SCONTO1"), 10},
                                {S("SCONTO2"), 5},
                                {S("SCONTO3"), 0},
                                {S("VALORESEL1"), S("KIT05")}});
    // TIPOPREZZO holds the band's number as text and is what ties the customer to the band, so the
    // band's number must be known first.
    if (!w.riga(S("SELECT 1 FROM CLIENTI WHERE CODICE = 'C0K05'"), {}))
        w.inserisci("CLIENTI", {{S("CODICE"), S("C0K05")},
                                {S("RAGSOC"), S("Ferramenta Kit Srl")},
                                {S("CITTA"), S("Verona")},
                                {S("CODIVAABITUALE"), S("22")},
                                {S("TIPOPREZZO"), QString::number(fascia)}});

    impostazione(w, S("AbilitaTagSpecialiDistinte"), S("TESTO"), S("1"));
    impostazione(w, S("AbilitaTagBrivon"), S("TESTO"), S("1"));
    impostazione(w, S("AbilitaRiportoFrasiOmaggi"), S("TESTO"), S("1"));
    impostazione(w, S("FraseOmaggioItaliano"), S("MEMO"), S("Omaggio: merce non vendibile"));
    tr.commit();
}

} // namespace warfdemo
