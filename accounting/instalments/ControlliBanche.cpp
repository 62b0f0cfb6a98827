// The bank checks on the instalments of an editing session: before the
// bank-receipt file is written and before instalments are printed.
#include "accounting/instalments/DMScadPag.h"

#include <QHash>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Avviso.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// An empty value still shows in a message, as a bare pair of quotes.
QString tra(const QString& testo) { return QLatin1Char('"') + testo + QLatin1Char('"'); }

// Columns are found by name, so the aliases given in the queries below (CLIENTE, ABICLIENTE,
// PAGATORE and so on) must stay the same as the names the row readers ask for.
QString campo(const plat::Statement& s, const char* nome) { return s.fieldByName(QLatin1String(nome)).asString(); }

// The document data of a session row, read once for all its findings.
struct DatiRata {
    QDate DataDocumento;
    QString NumeroDocumento;
    qint32 NumeroRata = 0;
};

DatiRata datiRata(const plat::Statement& s)
{
    // The braces fill the struct in the order its fields are declared, so the two orders must
    // change together. A query whose rows are read through here has to select these three columns.
    return {s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate(), campo(s, "NUMERODOCUMENTO"),
            qint32(s.fieldByName(QStringLiteral("NUMERORATA")).asInt64())};
}

// A finding with the instalment's document data (none for a key without
// a row) and the person it names.
TSegnalazioniScad segnalazione(const DatiRata* d, const QString& persona, const QString& messaggio, bool bloccante)
{
    TSegnalazioniScad r;
    // Without a row the finding keeps its defaults: a null date, an empty number and instalment 0.
    if (d) {
        r.DataDocumento = d->DataDocumento;
        r.NumeroDocumento = d->NumeroDocumento;
        r.NumeroRata = d->NumeroRata;
    }
    r.CodicePersona = persona;
    r.Messaggio = messaggio;
    r.Bloccante = bloccante;
    return r;
}

// Every row of the session read once, then handed out by key in the order
// the caller gives (a key may come twice, or have no row).
template <class Riga, class Leggi>
QHash<qint32, Riga> righeSessione(plat::Database& db, const QString& sql, qint32 sessione, Leggi leggi)
{
    QHash<qint32, Riga> r;
    // Declared before the statement, so it is destroyed after it and the statement does not
    // outlive its transaction.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s, sql, {{QStringLiteral("SESSIONE"), sessione}});
    s.execQuery();
    // The session is read whole and the caller's keys are looked up in memory, which costs one
    // query however many keys there are. An insert replaces an entry with the same key, so the
    // last row read for a CODICEINTERNO is the one kept.
    for (; !s.eof(); s.next()) r.insert(qint32(s.fieldByName(QStringLiteral("CODICEINTERNO")).asInt64()), leggi(s));
    s.close();
    return r;
}

// Bank descriptions are compared in their stored form, where "´" stands
// for a typed quote.
QString formaMemorizzata(QString testo) { return testo.replace(QLatin1Char('\''), QStringLiteral("´")); }

} // namespace

// The customer record is the yardstick: a bank field left empty there raises nothing, while one
// filled there is reported when the instalment's is different or empty. The findings here are all
// warnings, and one instalment can give up to four: customer, description, ABI and CAB.
void TDataModuleScadPagF::CheckDiscrepanzeDatiBancari(qint32 sessione, const ArrayOfInteger& chiavi,
                                                      ArrayOfSegnalazioniScad& segnalazioni)
{
    // Emptied before the query, so a failing read does not leave the findings of an earlier run.
    segnalazioni.clear();
    struct Riga {
        DatiRata Dati;
        QString Persona, Descrizione, DescrizioneCliente;
        // True when the join found a customer row for the instalment's person.
        bool Codificato = false;
        QString Codici[2][2];  // ABI and CAB: of the instalment, of the customer
    };
    // The LEFT JOIN keeps instalments whose person has no row in CLIENTI. With an inner join they
    // would drop out of the result and the "non codificato" warning could not be raised.
    const auto righe = righeSessione<Riga>(
        Contesto()->IBDatabase1,
        QStringLiteral("SELECT E.CODICEINTERNO, E.DATADOCUMENTO, E.NUMERODOCUMENTO, E.NUMERORATA, E.CODICEPERSONA, "
                       "E.DESCRIZIONEBANCA, E.CODICEBANCAABI, E.CODICESPORTELLOCAB, C.CODICE AS CLIENTE, "
                       "C.DESCRIZIONEBANCA AS DESCRIZIONECLIENTE, C.CODICEBANCAABI AS ABICLIENTE, "
                       "C.CODICESPORTELLOCAB AS CABCLIENTE FROM EDITASCA E "
                       "LEFT JOIN CLIENTI C ON C.CODICE = E.CODICEPERSONA WHERE E.CODICESESSIONE = :SESSIONE"),
        sessione, [](const plat::Statement& s) {
            Riga r;
            r.Dati = datiRata(s);
            r.Persona = campo(s, "CODICEPERSONA");
            // The join matches on C.CODICE, so a matched row cannot have it NULL: NULL here means
            // that no customer was found.
            r.Codificato = !s.fieldByName(QStringLiteral("CLIENTE")).isNull();
            r.Descrizione = campo(s, "DESCRIZIONEBANCA");
            r.DescrizioneCliente = campo(s, "DESCRIZIONECLIENTE");
            // The first index must follow the order of `nomi` below: 0 for ABI, 1 for CAB.
            r.Codici[0][0] = campo(s, "CODICEBANCAABI");
            r.Codici[0][1] = campo(s, "ABICLIENTE");
            r.Codici[1][0] = campo(s, "CODICESPORTELLOCAB");
            r.Codici[1][1] = campo(s, "CABCLIENTE");
            return r;
        });
    for (qint32 chiave : chiavi) {
        const auto it = righe.constFind(chiave);
        // A key that has no row in the session is passed over without a finding, whereas CheckRiBa
        // reports it.
        if (it == righe.constEnd()) continue;
        const Riga& r = *it;
        const auto avviso = [&](const QString& messaggio) {
            segnalazioni.append(segnalazione(&r.Dati, r.Persona, messaggio, false));
        };
        if (!r.Codificato) avviso(QStringLiteral("Cliente %1 non codificato").arg(tra(r.Persona)));
        // "Cassa dell'Est" on one side and "Cassa dell´Est" on the other count as equal, since
        // both are brought to the stored form first. The message still quotes the two texts as
        // they were read.
        if (!r.DescrizioneCliente.isEmpty() && formaMemorizzata(r.DescrizioneCliente) != formaMemorizzata(r.Descrizione))
            avviso(QStringLiteral("Descrizione banca diversa tra la scadenza (%1) e l'anagrafica cliente (%2)")
                       .arg(tra(r.Descrizione), tra(r.DescrizioneCliente)));
        const char* nomi[] = {"ABI", "CAB"};
        for (int i = 0; i < 2; ++i) {
            const QString &suo = r.Codici[i][0], &delCliente = r.Codici[i][1];
            // With "05678" on the customer, an instalment holding "01234" or nothing is reported.
            // With nothing on the customer, either instalment passes.
            if (!delCliente.isEmpty() && delCliente != suo)
                avviso(QStringLiteral("Codice %1 diverso tra la scadenza (%2) e l'anagrafica cliente (%3)")
                           .arg(QLatin1String(nomi[i]), tra(suo), tra(delCliente)));
        }
    }
}

// Works in two stages. Our bank and the company data come first and stop at the first thing
// missing, with an exception; then the instalments are gone through and their findings collected,
// several for the same one if need be.
void TDataModuleScadPagF::CheckRiBa(qint32 bancaDitta, qint32 sessione, const ArrayOfInteger& chiavi,
                                    ArrayOfSegnalazioniScad& segnalazioni)
{
    segnalazioni.clear();
    TTabXForm* ctx = Contesto();
    const QString codiceBanca = QString::number(bancaDitta);
    TBanca banca;
    // DecodificaBanca also returns false for code 0, so a bank that was not chosen ends in this
    // same message, quoting "0".
    if (!DecodificaBanca(bancaDitta, banca))
        throw EAvviso(QStringLiteral("Attenzione: Codice ns. banca %1 non trovato").arg(tra(codiceBanca)));
    // For our own bank the codes only have to be present; the length checks further down concern
    // the instalments.
    if (banca.CODICEBANCAABI.trimmed().isEmpty() || banca.CODICESPORTELLOCAB.trimmed().isEmpty())
        throw EAvviso(QStringLiteral("Attenzione: ABI e/o CAB ns. banca (%1) mancanti").arg(tra(codiceBanca)));
    // A value made only of blanks counts as missing.
    const auto vuoto = [&](const char* nome) { return ctx->ValoreTabX(QLatin1String(nome), false).trimmed().isEmpty(); };
    // The order of the entries decides which message comes out first when several values are
    // missing.
    const struct {
        const char *parametro, *messaggio;
    } ditta[] = {
        {"FTE_RagSocCedente", "Attenzione: Ragione Sociale ditta non impostata"},
        {"FTE_IndirizzoCedente", "Attenzione: Indirizzo ditta non impostato"},
        {"FTE_CapCedente", "Attenzione: Cap ditta non impostato"},
        {"FTE_CittaCedente", "Attenzione: Città ditta non impostata"},
        {"FTE_ProvinciaCedente", "Attenzione: Provincia ditta non impostata"},
    };
    // The texts go through fromUtf8 because one of them holds an accented letter, which a Latin-1
    // reading of its bytes would spoil.
    for (const auto& d : ditta)
        if (vuoto(d.parametro)) throw EAvviso(QString::fromUtf8(d.messaggio));
    // One of the two is enough: the exception needs both to be blank.
    if (vuoto("FTE_PICedente") && vuoto("FTE_CFCedente"))
        throw EAvviso(QStringLiteral("Attenzione: Partita IVA e Codice Fiscale non impostati"));
    // Only the exact text "1" turns the alternative payers on.
    const bool alternativo = ctx->ValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), false) == QLatin1String("1");

    // The payer: the alternative one only when the company uses them and
    // the instalment names one.
    const QString pagatore = alternativo
                                 ? QStringLiteral("CASE WHEN TRIM(COALESCE(E.CODICEPERSONAALTERNATIVO, '')) <> '' THEN "
                                                  "E.CODICEPERSONAALTERNATIVO ELSE E.CODICEPERSONA END")
                                 : QStringLiteral("E.CODICEPERSONA");
    struct Riga {
        DatiRata Dati;
        QString Pagatore, ABI, CAB;
        bool Identificato = false;
    };
    // The payer expression goes in twice, as the PAGATORE column and as the join condition, so the
    // code named in a finding is the one whose fiscal data were checked. With person C1 and
    // alternative C2, the option on gives C2 in both places and the option off gives C1.
    const auto righe = righeSessione<Riga>(
        ctx->IBDatabase1,
        QStringLiteral("SELECT E.CODICEINTERNO, E.DATADOCUMENTO, E.NUMERODOCUMENTO, E.NUMERORATA, ") + pagatore +
            QStringLiteral(" AS PAGATORE, E.CODICEBANCAABI, E.CODICESPORTELLOCAB, C.CODICE AS CLIENTE, C.PI, C.PIESTERA, "
                           "C.CF FROM EDITASCA E LEFT JOIN CLIENTI C ON C.CODICE = ") +
            pagatore + QStringLiteral(" WHERE E.CODICESESSIONE = :SESSIONE"),
        sessione, [](const plat::Statement& s) {
            Riga r;
            r.Dati = datiRata(s);
            r.Pagatore = campo(s, "PAGATORE");
            // Needs a customer row and at least one of PI, PIESTERA and CF filled. A payer without
            // a row in CLIENTI therefore gets the same finding as one whose three fields are
            // blank.
            r.Identificato = !s.fieldByName(QStringLiteral("CLIENTE")).isNull() &&
                             !(campo(s, "PI").trimmed().isEmpty() && campo(s, "PIESTERA").trimmed().isEmpty() &&
                               campo(s, "CF").trimmed().isEmpty());
            // Trimmed on reading, so that the length checks below do not count surrounding blanks.
            r.ABI = campo(s, "CODICEBANCAABI").trimmed();
            r.CAB = campo(s, "CODICESPORTELLOCAB").trimmed();
            return r;
        });
    for (qint32 chiave : chiavi) {
        const auto it = righe.constFind(chiave);
        // No row: no payer, and the finding without document data.
        const Riga* r = it == righe.constEnd() ? nullptr : &*it;
        const QString persona = r ? r->Pagatore : QString();
        const auto trovato = [&](const QString& messaggio, bool bloccante) {
            segnalazioni.append(segnalazione(r ? &r->Dati : nullptr, persona, messaggio, bloccante));
        };
        // Covers both a key without a row and a row with an empty payer. Past this point `r` is
        // not null, which the checks below rely on when they dereference it.
        if (persona.isEmpty()) {
            trovato(QStringLiteral("Codice cliente %1 non trovato in anagrafica").arg(tra(persona)), true);
            continue;
        }
        // There is no `continue` here: the ABI and CAB of the same instalment are still checked.
        if (!r->Identificato)
            trovato(QStringLiteral("Codice cliente %1 privo di identificativi fiscali").arg(tra(persona)), true);
        // Only the length is looked at. "01234" passes, "1234" gives a warning that does not
        // block, and "123", "123456" or an empty code block the file.
        if (r->ABI.isEmpty())
            trovato(QStringLiteral("Codice ABI mancante"), true);
        else if (r->ABI.size() == 4)
            trovato(QStringLiteral("Codice ABI %1 incompleto").arg(tra(r->ABI)), false);
        else if (r->ABI.size() != 5)
            trovato(QStringLiteral("Codice ABI %1 errato").arg(tra(r->ABI)), true);
        // The CAB has no milder case: four characters block just as three do.
        if (r->CAB.isEmpty())
            trovato(QStringLiteral("Codice CAB mancante"), true);
        else if (r->CAB.size() != 5)
            trovato(QStringLiteral("Codice CAB %1 errato").arg(tra(r->CAB)), true);
    }
}

} // namespace warf
