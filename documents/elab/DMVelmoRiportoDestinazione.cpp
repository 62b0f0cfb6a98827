// A document made from an order brought in line with it: destination,
// payment, costs, notes, exemption data and transport data; the check of
// that agreement; the back-order quantity of a movement; the order marked
// complete.
#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <QVariant>
#include <array>
#include <memory>
#include <tuple>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf
{

namespace
{

// The literals hold accented letters, as in "Città:", so they are decoded as UTF-8.
QString S(const char* s) { return QString::fromUtf8(s); }

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

void erroreInterno(const QString& testo)
{
    plat::messageDlg(S("Errore interno: ") + testo, plat::MsgType::Error, plat::mbOK);
}

// The two known exception types carry their own text, so they are tried first; the rest fall back
// to what(), read as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    if (const auto* w = dynamic_cast<const ErroreScrittura*>(&e)) return w->testo();
    return QString::fromUtf8(e.what());
}

// The quotes make an empty value visible in the lists of differences: it shows as "" rather than
// as nothing after the equals sign.
QString tra(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }

// A column that the query does not select and a column that is NULL both read as empty text.
// TEsenzione::leggi relies on this, since some of its queries select only part of its columns.
QString valore(plat::Dataset& q, const char* nome)
{
    plat::Field* f = q.findField(S(nome));
    return f && !f->isNull() ? f->asString() : QString();
}

// Dates become day-first text, so the same string serves both for comparing two documents and for
// showing the difference. A NULL date is empty text and equals another NULL date.
QString data(plat::Dataset& q, const char* nome)
{
    plat::Field* f = q.findField(S(nome));
    return f && !f->isNull() ? f->asDate().toString(S("dd/MM/yyyy")) : QString();
}

// A missing or NULL amount counts as 0.0, which speseDaScrivere then treats as no cost at all.
double importo(plat::Dataset& q, const char* nome)
{
    plat::Field* f = q.findField(S(nome));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Upper case of the letters a to z only: accented letters stay as they are.
QString MaiuscoleAZ(QString s)
{
    // Works on the by-value copy, so the caller's text is untouched. For example "città" becomes
    // "CITTà".
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

// The six destination fields of a document, in the order of the lists.
struct TDestinazione {
    // The index is shared with kColonneDest and kEtichetteDest: entry 4 is the province in all
    // three. Reordering one list means reordering the others, and also the party fallback in
    // destinazioneEffettiva.
    std::array<QString, 6> campi;
    // Field by field and exact: a difference in case or in a trailing space makes two destinations
    // unequal.
    bool operator==(const TDestinazione&) const = default;
};

const char* const kColonneDest[6] = {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST",
                                     "NAZIONEDEST"};
const char* const kEtichetteDest[6] = {"Ragione sociale:", "Indirizzo:", "Cap:", "Città:", "Provincia:", "Nazione:"};

// The selected columns of a header's destination (D_ prefixed) and of its
// party (P_ prefixed).
QString colonneDestinazione(const QString& alias)
{
    QString s;
    // With alias O the first turn gives ", O.RAGSOCDEST AS D_RAGSOCDEST". The text starts with a
    // comma, so it has to follow at least one selected column. The D_ prefix is what
    // destinazioneEffettiva looks the values up by.
    for (const char* c : kColonneDest) s += S(", ") + alias + QLatin1Char('.') + S(c) + S(" AS D_") + S(c);
    // These columns need the party table joined under the alias P in the same query.
    for (const char* c : {"RAGSOC", "INDIRIZZO", "NUMEROCIVICO", "CAP", "CITTA", "PROVINCIA", "NAZIONE"})
        s += S(", P.") + S(c) + S(" AS P_") + S(c);
    return s;
}

// The document's own destination; when all six are empty, its party's
// address, with the street number when `conCivico`.
TDestinazione destinazioneEffettiva(plat::Dataset& q, bool conCivico)
{
    TDestinazione d;
    bool vuota = true;
    for (int i = 0; i < 6; ++i) {
        // One filled field is enough to take the document's destination whole, with its empty
        // fields left empty. Own and party values are never mixed, since that could join one
        // address to another's city.
        d.campi[size_t(i)] = valore(q, (QByteArray("D_") + kColonneDest[i]).constData());
        if (!d.campi[size_t(i)].isEmpty()) vuota = false;
    }
    if (!vuota) return d;
    QString indirizzo = valore(q, "P_INDIRIZZO");
    const QString civico = valore(q, "P_NUMEROCIVICO").trimmed();
    // With street "Via Roma" and number "12" the result is "Via Roma, 12". Both sides of a
    // comparison must be read with the same `conCivico`, or equal addresses would come out
    // different.
    if (conCivico && !civico.isEmpty()) indirizzo += S(", ") + civico;
    // Seven party columns fold into six fields, in the order of kColonneDest.
    d.campi = {valore(q, "P_RAGSOC"), indirizzo,           valore(q, "P_CAP"),
               valore(q, "P_CITTA"),  valore(q, "P_PROVINCIA"), valore(q, "P_NAZIONE")};
    return d;
}

// The exemption data of a header.
struct TEsenzione {
    // Stays false when the query does not select GENERARENOTEESENZIONE, as for invoices; a
    // comparison there can rest only on protocol and date.
    bool attiva = false;
    QString protocollo, data;
    // Needs an open query standing on a row. Columns left out of the SELECT read as inactive or
    // empty instead of failing.
    void leggi(plat::Dataset& q)
    {
        attiva = valore(q, "GENERARENOTEESENZIONE").trimmed() == QLatin1String("1");
        protocollo = valore(q, "PROTOCOLLOESAGENZIAENTRATE");
        // The qualified name is needed because inside this struct `data` means the member, which
        // hides the function.
        data = ::warf::data(q, "DATAPROTESAGENZIAENTRATE");
    }
};

// The list of the differing protocol data (sales invoices).
QString differenzeProtocollo(const TEsenzione& o, const TEsenzione& f)
{
    // The active flag is not listed, because the invoice methods compare only the protocol and its
    // date. The order comes first in the arguments and in each line.
    QString l = S("Differenze rilevate:");
    if (o.protocollo != f.protocollo)
        l += S("\nProtocollo agenzia entrate:\r\tOrd. = ") + tra(o.protocollo) + S("\r\tFT = ") + tra(f.protocollo);
    if (o.data != f.data)
        l += S("\nData protocollo agenzia entrate:\r\tOrd. = ") + tra(o.data) + S("\r\tFT = ") + tra(f.data);
    return l;
}

// The statement that failed, saved under `file` before its message.
void salva(TTabXForm& ctx, FileIstruzioni file, const QString& sql, const ParametriSql& par)
{
    // Saving is a best effort: a failure to write the file is swallowed here so that it cannot
    // replace the SQL error the caller is about to report.
    try {
        const QFileInfo info(PercorsoFileIstruzioni(ctx, file));
        SalvaErroreSql(sql, par, info.absolutePath(), info.fileName());
    } catch (const std::exception&) {
    }
}

// UPDATE of the header that always sets ID to itself (so that it runs
// when no other column is due), then each column.
QString aggiornamentoTestata(const QString& tabella, const ParametriSql& colonne)
{
    // Call this before ID is added to `colonne` as a parameter. ID is already put in front here,
    // and would otherwise be named twice in the SET list.
    QStringList nomi{S("ID")};
    for (const auto& c : colonne) nomi << c.first;
    return TestoAggiornamento(tabella, nomi, {S("ID")});
}

// The costs the order brings: nothing, the order's own, or (after the
// question) added to the document's. True when they are to be written.
bool speseDaScrivere(double ordTrasp, double ordImb, double docTrasp, double docImb, double& trasp, double& imb)
{
    // Amounts up to 0.001 count as zero, which absorbs floating-point residue. When the result is
    // false, `trasp` and `imb` are left as they were and must not be used.
    if (!(ordImb > 0.001 || ordTrasp > 0.001)) return false;
    if (docImb < 0.001 && docTrasp < 0.001) {
        trasp = ordTrasp;
        imb = ordImb;
        return true;
    }
    // Answering No keeps the document's costs as they are; the callers still go on with the other
    // columns of the header.
    if (plat::messageDlg(S("Integro le spese trasporto e le spese imballo già presenti con quelle dell'ordine corrente?"),
                         plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return false;
    // Example: the order brings 10 transport and 0 packing, the document has 5 and 2. After a Yes
    // the document is to hold 15 and 2, as totals that replace its values, not as increments.
    trasp = ordTrasp + (docTrasp > 0.001 ? docTrasp : 0);
    imb = ordImb + (docImb > 0.001 ? docImb : 0);
    return true;
}

} // namespace

// ---------------------------------------------------------------- exemption

bool TDataModuleVelmoElab::confrontaEsenzione(const QString& idOrdine, bool esOrdine, bool esNota,
                                              const QString& protOrdine, const QString& protNota,
                                              const QString& dataOrdine, const QString& dataNota)
{
    // True means that the caller may go on. Equal data ends here, with no option read and no
    // question asked.
    if (esOrdine == esNota && protOrdine == protNota && dataOrdine == dataNota) return true;
    QString l = S("Differenze rilevate:");
    // Appends one line with the order's value first and the note's second; `l` is captured by
    // reference and grows with each call.
    auto voce = [&](const char* etichetta, const QString& o, const QString& n) {
        l += QLatin1Char('\n') + S(etichetta) + S("\r\tOrd. = ") + tra(o) + S("\r\tDDT = ") + tra(n);
    };
    if (esOrdine != esNota) voce("Genera note esenzione:", esOrdine ? S("Si") : S("No"), esNota ? S("Si") : S("No"));
    if (protOrdine != protNota) voce("Protocollo agenzia entrate:", protOrdine, protNota);
    if (dataOrdine != dataNota) voce("Data protocollo agenzia entrate:", dataOrdine, dataNota);
    // With the option off a difference is final. With it on, the user decides, and the same list
    // is shown inside the question.
    if (ValoreTabX(S("EsDocPiuRecente"), false) != QLatin1String("1")) {
        errore(S("Impossibile procedere, i dati di esenzione del DDT corrente sono diversi rispetto a quelli "
                 "dell'ordine da riportare. Creare un nuovo DDT!\r\n") +
               l);
        return false;
    }
    if (plat::messageDlg(S("Attenzione: i dati di esenzione del DDT corrente sono diversi rispetto a quelli "
                           "dell'ordine da riportare.\r\n") +
                             l + S("\r\r\nProcedere lo stesso?"),
                         plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
        return false;
    // Only this direction, an order without exemption going into an exempt note, needs work on the
    // order's lines. When that work fails the whole operation is refused, even though the user has
    // said Yes.
    if (!esOrdine && esNota) {
        try {
            EsDocPiuRecente_CheckCodIVA(idOrdine);
        } catch (const std::exception& e) {
            errore(S("Fallita assegnazione cod.IVA alle righe dell'ordine (opzione \"Es. doc. più recente\")\r") +
                   testoErrore(e));
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- destination of a note

bool TDataModuleVelmoElab::SettaDestinazione(const QString& idDoc, const QString& idOrdine,
                                             const QString& tabellaOrdine, bool integraSpese)
{
    // The table name goes into the SQL text as it is, so only the two known names pass. The choice
    // also fixes the note, its rows and the party: ORDC goes with DDT, RIGHEDDT and CLIENTI, ORDF
    // with DDTCAR, RIGHEDDTCAR and FORNITO.
    const bool cliente = tabellaOrdine == QLatin1String("ORDC");
    if (!cliente && tabellaOrdine != QLatin1String("ORDF")) {
        erroreInterno(S("tabella ordini \"") + tabellaOrdine + S("\" non prevista"));
        return false;
    }
    TTabXForm* ctx = Contesto();
    const QString nota = cliente ? S("DDT") : S("DDTCAR"), righe = cliente ? S("RIGHEDDT") : S("RIGHEDDTCAR"),
                  parte = cliente ? S("CLIENTI") : S("FORNITO"),
                  codiceNota = cliente ? S("CODICECLIENTE") : S("CODICEFORNITORE");
    const QVariant idN = quantita::Codice(idDoc), idO = quantita::Codice(idOrdine);
    // In the order of the warning.
    const char* const ordinePagamenti[6] = {"CODICEPAGAMENTO", "CODICEBANCA", "BANCA", "CODICEBANCAABI",
                                            "CODICESPORTELLOCAB", "NCONTOCORRENTE"};
    // Same index as ordinePagamenti. The first two entries are codes, and the writing loop further
    // down treats them by position.
    const char* const etichettePagamenti[6] = {"Pagamento:", "Cod. Banca:", "Banca:", "ABI:", "CAB:",
                                               "Conto corrente:"};
    TDestinazione destOrd, destNota;
    TEsenzione esOrd, esNota;
    QString noteOrd, noteNota, info1Ord, info3Ord, info1Nota, info3Nota, disabilitaNote;
    QString pagOrd[6], pagNota[6];
    double trOrd = 0, imOrd = 0, trNota = 0, imNota = 0;
    int nRighe = 0, nArticoli = 0;
    qint64 sommaQuantita = 0;
    bool info1DaOrdine = false;
    try {
        // Both reads run in the module's shared transaction, started here only if none is active.
        ctx->IBTransaction1.startIfNeeded();
        if (cliente) info1DaOrdine = ValoreTabX(S("Info1OrdCSuDDT"), false) == QLatin1String("1");
        QString colonne;
        for (const char* c : ordinePagamenti) colonne += S(", O.") + S(c);
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The optional pieces each begin with their own comma, so they can be left out without
        // breaking the list. The party is a LEFT JOIN: an order whose party is missing still gives
        // a row, and an empty result can only mean that the order does not exist.
        ImpostaIstruzione(q,
                          S("SELECT O.NOTE, O.SPESETRASPORTO, O.SPESEIMBALLO, O.GENERARENOTEESENZIONE, "
                            "O.PROTOCOLLOESAGENZIAENTRATE, O.DATAPROTESAGENZIAENTRATE, O.INFO1") +
                              (cliente ? S(", O.INFO3") : QString()) + colonne + colonneDestinazione(S("O")) +
                              S(" FROM ") + tabellaOrdine + S(" O LEFT JOIN ") + parte +
                              (cliente ? S(" P ON P.CODICE = O.CODICECLIENTE")
                                       : S(" P ON P.CODICE = COALESCE(O.CODICECLIENTE, O.CODICEFORNITORE)")) +
                              S(" WHERE O.ID = :ID"),
                          {{S("ID"), idO}});
        q.open();
        if (q.eof()) {
            errore(S("Ordine non trovato"));
            return false;
        }
        destOrd = destinazioneEffettiva(q, true);
        // Upper case comes first so that the marker is removed however it was typed: "<planner>"
        // turns into "<PLANNER>" and is then dropped. The notes also reach the document in upper
        // case.
        noteOrd = MaiuscoleAZ(valore(q, "NOTE")).remove(S("<PLANNER>"));
        trOrd = importo(q, "SPESETRASPORTO");
        imOrd = importo(q, "SPESEIMBALLO");
        esOrd.leggi(q);
        info1Ord = valore(q, "INFO1").trimmed();
        if (cliente) info3Ord = valore(q, "INFO3");
        for (int i = 0; i < 6; ++i) pagOrd[i] = valore(q, ordinePagamenti[i]).trimmed();
        q.close();

        // The same payment columns again, now under the note's alias N.
        colonne.clear();
        for (const char* c : ordinePagamenti) colonne += S(", N.") + S(c);
        // COUNT(*) counts every row of the note, while COUNT(R.CODICEARTICOLO) skips those whose
        // article is NULL; the two together tell goods from a lone descriptive row. The COALESCE
        // gives 0 for a note without rows, where SUM alone would give NULL.
        ImpostaIstruzione(
            q,
            S("SELECT N.NOTE, N.SPESETRASPORTO, N.SPESEIMBALLO, N.GENERARENOTEESENZIONE, "
              "N.PROTOCOLLOESAGENZIAENTRATE, N.DATAPROTESAGENZIAENTRATE, N.INFO1") +
                (cliente ? S(", N.INFO3") : QString()) + colonne + colonneDestinazione(S("N")) +
                S(", L.DISABILITARIPNOTEDAORDADDT, "
                  "(SELECT COUNT(*) FROM ") +
                righe + S(" R WHERE R.CODICEDOCUMENTO = N.ID) AS NRIGHE, (SELECT COUNT(R.CODICEARTICOLO) FROM ") +
                righe + S(" R WHERE R.CODICEDOCUMENTO = N.ID) AS NARTICOLI, (SELECT COALESCE(SUM(R.QUANTITAINCIFRE), 0) "
                          "FROM ") +
                righe + S(" R WHERE R.CODICEDOCUMENTO = N.ID) AS QUANTITA FROM ") + nota + S(" N LEFT JOIN ") + parte +
                S(" P ON P.CODICE = N.") + codiceNota + S(" LEFT JOIN LINEE L ON L.NOME = N.LINEA WHERE N.ID = :ID"),
            {{S("ID"), idN}});
        q.open();
        if (q.eof()) {
            errore(S("DDT non trovato"));
            return false;
        }
        destNota = destinazioneEffettiva(q, true);
        noteNota = valore(q, "NOTE");
        trNota = importo(q, "SPESETRASPORTO");
        imNota = importo(q, "SPESEIMBALLO");
        esNota.leggi(q);
        info1Nota = valore(q, "INFO1").trimmed();
        if (cliente) info3Nota = valore(q, "INFO3");
        for (int i = 0; i < 6; ++i) pagNota[i] = valore(q, ordinePagamenti[i]).trimmed();
        disabilitaNote = valore(q, "DISABILITARIPNOTEDAORDADDT").trimmed();
        nRighe = q.fieldByName(S("NRIGHE")).asInteger();
        nArticoli = q.fieldByName(S("NARTICOLI")).asInteger();
        // Rounded to a whole number, so the test against zero further down is exact: a total of
        // 0.0000001 left by adding and subtracting counts as 0.
        sommaQuantita = qRound64(q.fieldByName(S("QUANTITA")).asFloat());
        q.close();
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    // A note with no rows, or with one row that has no article, is still open to change. One row
    // with an article, or two rows of whatever kind, count as goods.
    const bool conMerce = nRighe > 1 || (nRighe == 1 && nArticoli == 1);

    // Destination: a note holding goods keeps its own.
    bool scriviDestinazione = false;
    if (!(destOrd == destNota)) {
        // Goods already on the note were entered for its present destination, so a different one
        // is refused before anything is written.
        if (conMerce) {
            QString l = S("Differenze rilevate:\n");
            for (int i = 0; i < 6; ++i) {
                if (destOrd.campi[size_t(i)] == destNota.campi[size_t(i)]) continue;
                l += S(kEtichetteDest[i]) + S("\r\tOrd. = ") + tra(destOrd.campi[size_t(i)]) + S("\r\tDDT = ") +
                     tra(destNota.campi[size_t(i)]);
                if (i < 5) l += S("\r\r");
            }
            errore(S("Impossibile procedere, i dati di destinazione del DDT corrente sono diversi rispetto a quelli "
                     "dell'ordine da riportare. Creare un nuovo DDT!\r\n") +
                   l);
            return false;
        }
        // All six fields will be replaced together, not only those that differ. When the order has
        // no destination of its own, its party's address becomes the note's own destination.
        scriviDestinazione = true;
    }

    // Runs here for customer and supplier documents alike, whereas VerificaDestinazione limits it
    // to customers.
    if (!confrontaEsenzione(idOrdine, esOrd.attiva, esNota.attiva, esOrd.protocollo, esNota.protocollo, esOrd.data,
                            esNota.data))
        return false;

    // Payment differences only warn. A field that is empty on either side is not a difference: the
    // order's value fills the note's gap, or there is nothing to bring.
    if (conMerce) {
        QString voci;
        for (int i = 0; i < 6; ++i) {
            if (pagOrd[i].isEmpty() || pagNota[i].isEmpty() || pagOrd[i] == pagNota[i]) continue;
            voci += S(etichettePagamenti[i]) + S("\r\tOrd. = ") + tra(pagOrd[i]) + S("\r\tDDT = ") + tra(pagNota[i]);
            if (i < 5) voci += S("\r\r");
        }
        if (!voci.isEmpty())
            plat::messageDlg(S("Attenzione: sono state rilevate delle differenze tra i dati dell'ordine ed i dati del "
                               "DDT.\r\n") +
                                 voci,
                             plat::MsgType::Warning, plat::mbOK);
    }

    double trasp = 0, imb = 0;
    // `integraSpese` is tested first, so a caller that passes false never makes the costs question
    // appear. The question is also asked before the writing scope below is opened.
    const bool scriviSpese = integraSpese && speseDaScrivere(trOrd, imOrd, trNota, imNota, trasp, imb);

    ParametriSql colonne;
    // An empty field of the order is written as NULL, which clears what the note had in it.
    auto testoONull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(ApiceAcuto(v)); };
    if (scriviDestinazione)
        for (int i = 0; i < 6; ++i) colonne.push_back({S(kColonneDest[i]), testoONull(destOrd.campi[size_t(i)])});
    // An empty value of the order never erases one of the note. Example: order "30", note "60":
    // with goods the note keeps "60" and the user has been warned, without goods it becomes "30".
    // The two leading codes are bound as they are, the other texts pass through ApiceAcuto.
    for (int i = 0; i < 6; ++i)
        if (!pagOrd[i].isEmpty() && (pagNota[i].isEmpty() || !conMerce))
            colonne.push_back({S(ordinePagamenti[i]), i < 2 ? QVariant(pagOrd[i]) : QVariant(ApiceAcuto(pagOrd[i]))});
    if (scriviSpese) {
        colonne.push_back({S("SPESETRASPORTO"), trasp});
        colonne.push_back({S("SPESEIMBALLO"), imb});
    }
    // The order's notes go after the existing ones, on a new line. The switch comes from the
    // note's LINEE row; when there is no such row it reads as empty and the notes are carried
    // over.
    if (!noteOrd.isEmpty() && disabilitaNote != QLatin1String("1"))
        colonne.push_back(
            {S("NOTE"), ApiceAcuto(noteNota.isEmpty() ? noteOrd : noteNota + QLatin1Char('\r') + noteOrd)});
    // The order's INFO1 may replace a filled one only while the quantities of the note add up to
    // zero; after that it just fills a blank.
    if (cliente && info1DaOrdine && !info1Ord.isEmpty() && (info1Nota.isEmpty() || sommaQuantita == 0)) {
        bool numeroOk = false;
        // Accepts a decimal comma: "12,5" is read as 12.5. Text that is still no number, such as
        // "1.234,5", which turns into "1.234.5", leaves INFO1 alone. The replacement works on a
        // copy because replace() changes its string in place.
        const double info1 = QString(info1Ord).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numeroOk);
        if (numeroOk) colonne.push_back({S("INFO1"), info1});
    }
    // Fills a blank only; a note's own INFO3 is never replaced here.
    if (cliente && !info3Ord.isEmpty() && info3Nota.isEmpty()) colonne.push_back({S("INFO3"), ApiceAcuto(info3Ord)});

    try {
        // The SQL is built before ID joins the parameters, as aggiornamentoTestata requires. With
        // no column due, the statement still runs on ID alone.
        const QString sql = aggiornamentoTestata(nota, colonne);
        colonne.push_back({S("ID"), idN});
        TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::ErroreInternoSql);
        ambito.Esegui(sql, colonne);
        ambito.Conferma();
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    // Runs after the header has been confirmed, so a false returned from here does not mean that
    // the header was left unchanged.
    if (cliente && ValoreTabX(S("AgganciaAgeOrdRiversamentoDDT"), false) == QLatin1String("1"))
        return SettaAgeDdtDaOrdC(idOrdine, idDoc);
    return true;
}

// ---------------------------------------------------------------- costs of an invoice

bool TDataModuleVelmoElab::SettaDestinazioneFT(const QString& idFattura, const QString& idOrdine,
                                               const QString& tipoDoc, bool integraSpese)
{
    // "FT" stands for the sales pair FATTURE and ORDC. For purchases the document type is itself
    // the name of the order table, which is why `ordine` can take `tipoDoc` directly.
    const bool vendita = tipoDoc == QLatin1String("FT");
    if (!vendita && tipoDoc != QLatin1String("ORDF")) {
        erroreInterno(S("tipo documento \"") + tipoDoc + S("\" non previsto"));
        return false;
    }
    TTabXForm* ctx = Contesto();
    const QString fattura = vendita ? S("FATTURE") : S("FATTURECAR"), ordine = vendita ? S("ORDC") : tipoDoc;
    // The exemption flag is not selected, so `attiva` stays false on both sides. The purchase
    // query asks for the costs alone, and `vendita` guards each reading of exemption data.
    const QString colonne = vendita ? S("SPESETRASPORTO, SPESEIMBALLO, PROTOCOLLOESAGENZIAENTRATE, "
                                        "DATAPROTESAGENZIAENTRATE")
                                    : S("SPESETRASPORTO, SPESEIMBALLO");
    TEsenzione esOrd, esFatt;
    double trOrd = 0, imOrd = 0, trFatt = 0, imFatt = 0;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, S("SELECT ") + colonne + S(" FROM ") + ordine + S(" WHERE ID = :ID"),
                          {{S("ID"), quantita::Codice(idOrdine)}});
        q.open();
        // Unlike in SettaDestinazione, a row that is not found is no error: its costs stay 0 and
        // its exemption data stay empty, and take part in the comparison like that.
        if (!q.eof()) {
            trOrd = importo(q, "SPESETRASPORTO");
            imOrd = importo(q, "SPESEIMBALLO");
            if (vendita) esOrd.leggi(q);
        }
        q.close();
        ImpostaIstruzione(q, S("SELECT ") + colonne + S(" FROM ") + fattura + S(" WHERE ID = :ID"),
                          {{S("ID"), quantita::Codice(idFattura)}});
        q.open();
        if (!q.eof()) {
            trFatt = importo(q, "SPESETRASPORTO");
            imFatt = importo(q, "SPESEIMBALLO");
            if (vendita) esFatt.leggi(q);
        }
        q.close();
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    double trasp = 0, imb = 0;
    const bool scriviSpese = integraSpese && speseDaScrivere(trOrd, imOrd, trFatt, imFatt, trasp, imb);
    // A difference is final here: the option that lets the user go on with a delivery note is not
    // consulted. Returning at this point also drops the costs just agreed, since nothing has been
    // written yet.
    if (vendita && (esOrd.protocollo != esFatt.protocollo || esOrd.data != esFatt.data)) {
        errore(S("Impossibile procedere, i dati di esenzione della Fattura corrente sono diversi rispetto a quelli "
                 "dell'ordine da riportare. Creare una nuova Fattura!\r\n") +
               differenzeProtocollo(esOrd, esFatt));
        return false;
    }
    ParametriSql par;
    // The two costs are written together or not at all. Without them `par` is empty and the update
    // touches only ID.
    if (scriviSpese) par = {{S("SPESETRASPORTO"), trasp}, {S("SPESEIMBALLO"), imb}};
    try {
        const QString sql = aggiornamentoTestata(fattura, par);
        par.push_back({S("ID"), quantita::Codice(idFattura)});
        TAmbitoElab ambito(*this, StileTransazione::Principale, FileIstruzioni::ErroreInternoSql);
        ambito.Esegui(sql, par);
        ambito.Conferma();
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- checks

bool TDataModuleVelmoElab::VerificaDestinazione(const QString& idDoc, const QString& idOrdine,
                                                const QString& tabellaOrdine)
{
    // Same pairing of tables as in SettaDestinazione, but this method writes no header: it answers
    // whether the order may go into the note.
    const bool cliente = tabellaOrdine == QLatin1String("ORDC");
    if (!cliente && tabellaOrdine != QLatin1String("ORDF")) {
        erroreInterno(S("tabella ordini \"") + tabellaOrdine + S("\" non prevista"));
        return false;
    }
    TTabXForm* ctx = Contesto();
    const QString nota = cliente ? S("DDT") : S("DDTCAR"), righe = cliente ? S("RIGHEDDT") : S("RIGHEDDTCAR"),
                  parte = cliente ? S("CLIENTI") : S("FORNITO");
    TDestinazione dn, dor;
    TEsenzione en, eo;
    int nRighe = 0, nArticoli = 0;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The select list opens with N.ID because the pieces added after it begin with a comma.
        // The exemption columns are read for customers only, matching the early return for
        // suppliers at the end.
        ImpostaIstruzione(q,
                          S("SELECT N.ID") + colonneDestinazione(S("N")) +
                              (cliente ? S(", N.GENERARENOTEESENZIONE, N.PROTOCOLLOESAGENZIAENTRATE, "
                                           "N.DATAPROTESAGENZIAENTRATE")
                                       : QString()) +
                              S(", (SELECT COUNT(*) FROM ") + righe +
                              S(" R WHERE R.CODICEDOCUMENTO = N.ID) AS NRIGHE, (SELECT COUNT(R.CODICEARTICOLO) FROM ") +
                              righe + S(" R WHERE R.CODICEDOCUMENTO = N.ID) AS NARTICOLI FROM ") + nota +
                              S(" N LEFT JOIN ") + parte + S(" P ON P.CODICE = N.") +
                              (cliente ? S("CODICECLIENTE") : S("CODICEFORNITORE")) + S(" WHERE N.ID = :ID"),
                          {{S("ID"), quantita::Codice(idDoc)}});
        q.open();
        if (q.eof()) {
            errore(S("DDT non trovato"));
            return false;
        }
        // The street number is left out here and for the order below, so both fallback addresses
        // are built the same way.
        dn = destinazioneEffettiva(q, false);
        if (cliente) en.leggi(q);
        nRighe = q.fieldByName(S("NRIGHE")).asInteger();
        nArticoli = q.fieldByName(S("NARTICOLI")).asInteger();
        q.close();
        ImpostaIstruzione(q,
                          S("SELECT O.ID") + colonneDestinazione(S("O")) +
                              (cliente ? S(", O.GENERARENOTEESENZIONE, O.PROTOCOLLOESAGENZIAENTRATE, "
                                           "O.DATAPROTESAGENZIAENTRATE")
                                       : QString()) +
                              S(" FROM ") + tabellaOrdine + S(" O LEFT JOIN ") + parte +
                              (cliente ? S(" P ON P.CODICE = O.CODICECLIENTE")
                                       : S(" P ON P.CODICE = COALESCE(O.CODICECLIENTE, O.CODICEFORNITORE)")) +
                              S(" WHERE O.ID = :ID"),
                          {{S("ID"), quantita::Codice(idOrdine)}});
        q.open();
        if (q.eof()) {
            errore(S("Ordine non trovato"));
            return false;
        }
        dor = destinazioneEffettiva(q, false);
        if (cliente) eo.leggi(q);
        q.close();
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    // The province is not compared.
    const char* const etichette[6] = {"Ragione sociale: ord= ", "Indirizzo: ord= ", "Cap: ord= ",
                                      "Citta: ord= ",          nullptr,            "Nazione: ord= "};
    QString l = S("Differenze rilevate:\n");
    bool diverse = false;
    for (int i = 0; i < 6; ++i) {
        // The null label at index 4 skips the province: "MI" against "TO" alone is not a
        // difference here. The test for the null pointer has to come before the label is used.
        if (!etichette[i] || dor.campi[size_t(i)] == dn.campi[size_t(i)]) continue;
        diverse = true;
        l += S(etichette[i]) + dor.campi[size_t(i)] + S(" ddt= ") + dn.campi[size_t(i)] + QLatin1Char('\n');
    }
    // The same rule for goods as in SettaDestinazione. Without goods a different destination is
    // accepted, because SettaDestinazione can still overwrite it.
    if (diverse && (nRighe > 1 || (nRighe == 1 && nArticoli == 1))) {
        errore(S("Impossibile procedere, i dati di destinazione del DDT corrente sono diversi rispetto a quelli del "
                 "Ordine da riportare. Creare un nuovo DDT!"));
        plat::messageDlg(l, plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    // For suppliers `en` and `eo` were never read, so there is nothing to compare.
    if (!cliente) return true;
    // May ask the user to confirm and may work on the order's lines, so this check is not always
    // silent.
    return confrontaEsenzione(idOrdine, eo.attiva, en.attiva, eo.protocollo, en.protocollo, eo.data, en.data);
}

bool TDataModuleVelmoElab::VerificaDestinazioneFt(const QString& idFattura, const QString& idOrdine)
{
    TTabXForm* ctx = Contesto();
    TEsenzione ef, eo;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Each tuple holds a pointer to the struct to fill, so `ef` and `eo` receive the data
        // although the loop variables are const. The invoice is read first, then the order.
        for (const auto& [tabella, id, es] : {std::tuple{S("FATTURE"), idFattura, &ef}, std::tuple{S("ORDC"), idOrdine, &eo}}) {
            ImpostaIstruzione(q,
                              S("SELECT PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE FROM ") + tabella +
                                  S(" WHERE ID = :ID"),
                              {{S("ID"), quantita::Codice(id)}});
            q.open();
            // A row that is not found leaves the struct empty, which equals a document with no
            // protocol and no date.
            if (!q.eof()) es->leggi(q);
            q.close();
        }
    } catch (const std::exception& e) {
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    // The same agreement that SettaDestinazioneFT demands before it writes, without the costs. The
    // active flag is not selected and so plays no part.
    if (ef.protocollo == eo.protocollo && ef.data == eo.data) return true;
    // The order goes first, as differenzeProtocollo prints its first argument under "Ord." and the
    // second under "FT".
    errore(S("Impossibile procedere, i dati di esenzione della fattura corrente sono diversi rispetto a quelli "
             "dell'ordine da riportare. Creare una nuova Fattura!\r\n") +
           differenzeProtocollo(eo, ef));
    return false;
}

// ---------------------------------------------------------------- transport data

bool TDataModuleVelmoElab::PopolaTraspDDT(const QString& idDDT, const QString& idOrdine, const QString& tabellaOrdine)
{
    // The name becomes part of the SQL text in popolaTrasporto, which does not check it again, so
    // the two wrappers have to filter it.
    if (tabellaOrdine != QLatin1String("ORDC") && tabellaOrdine != QLatin1String("ORDF")) {
        erroreInterno(S("tabella ordini \"") + tabellaOrdine + S("\" non prevista"));
        return false;
    }
    return popolaTrasporto(tabellaOrdine == QLatin1String("ORDC") ? S("DDT") : S("DDTCAR"), idDDT, tabellaOrdine,
                           idOrdine);
}

bool TDataModuleVelmoElab::PopolaTraspFT(const QString& idFattura, const QString& idOrdine,
                                         const QString& tabellaOrdine)
{
    if (tabellaOrdine != QLatin1String("ORDC") && tabellaOrdine != QLatin1String("ORDF")) {
        erroreInterno(S("tabella ordini \"") + tabellaOrdine + S("\" non prevista"));
        return false;
    }
    return popolaTrasporto(tabellaOrdine == QLatin1String("ORDC") ? S("FATTURE") : S("FATTURECAR"), idFattura,
                           tabellaOrdine, idOrdine);
}

bool TDataModuleVelmoElab::popolaTrasporto(const QString& tabellaDoc, const QString& idDoc,
                                           const QString& tabellaOrdine, const QString& idOrdine)
{
    // The copying loop below picks the conversion by position: 0 is the date, 1 the time, 5, 8 and
    // 9 are decimal numbers, and 6 is passed as it comes. Inserting or moving a column means
    // changing those indexes too.
    static const char* const colonne[10] = {"DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE",
                                            "PORTO",           "PESO",           "COLLI",          "ASPETTOBENI",
                                            "SPESETRASPORTO",  "SPESEIMBALLO"};
    QString elenco;
    for (const char* c : colonne) elenco += (elenco.isEmpty() ? QString() : S(", ")) + S(c);
    TTabXForm* ctx = Contesto();
    // Only NULL counts as empty for numbers; an empty text is empty too.
    auto pieno = [](plat::Field& f) { return !f.isNull() && !f.asString().trimmed().isEmpty(); };
    ParametriSql par;
    // Declared outside the try block so that the handler at the end can save the statement that
    // failed.
    QString sql;
    try {
        ctx->IBTransaction1.startIfNeeded();
        // QueryAux1 is shared by the methods of the module, so it is closed before reuse and again
        // on every way out, errors included.
        QueryAux1.close();
        ImpostaIstruzione(QueryAux1, S("SELECT ") + elenco + S(" FROM ") + tabellaDoc + S(" WHERE ID = :ID"),
                          {{S("ID"), quantita::Codice(idDoc)}});
        QueryAux1.open();
        bool daFare = !QueryAux1.eof();
        // All or nothing: one filled field out of ten keeps the document as it is. A cost of 0
        // counts as filled, because it is not NULL and its text is not empty.
        for (int i = 0; daFare && i < 10; ++i)
            if (pieno(*QueryAux1.field(i))) daFare = false;
        QueryAux1.close();
        // A document that already has transport data, or does not exist, is a success with nothing
        // to do.
        if (!daFare) return true;
        ImpostaIstruzione(QueryAux1, S("SELECT ") + elenco + S(" FROM ") + tabellaOrdine + S(" WHERE ID = :ID"),
                          {{S("ID"), quantita::Codice(idOrdine)}});
        QueryAux1.open();
        if (QueryAux1.eof()) {
            QueryAux1.close();
            return true;
        }
        for (int i = 0; i < 10; ++i) {
            plat::Field& f = *QueryAux1.field(i);
            // Empty fields of the order are left out of the update rather than written as NULL.
            if (!pieno(f)) continue;
            const QString c = S(colonne[i]);
            QVariant v = f.value();
            if (i == 0)
                v = f.asDate();
            else if (i == 1) {
                // Orders keep the time as "hh:nn" text, notes as a time.
                const QVariant x = f.value();
                // The text is cut to five characters, so "08:30:15" is read as 08:30.
                const QTime t = x.typeId() == QMetaType::QString
                                    ? QTime::fromString(x.toString().trimmed().left(5), S("HH:mm"))
                                    : x.toTime();
                // Text that is not a time drops only this column; the other nine are still copied.
                if (!t.isValid()) continue;
                // Rebuilt from hours and minutes, so a time that came with seconds loses them:
                // 08:30:45 is stored as 08:30.
                v = QTime(t.hour(), t.minute());
            }
            else if (i == 5 || i == 8 || i == 9)
                v = f.asFloat();
            else if (i != 6)
                v = ApiceAcuto(f.asString());
            par.push_back({c, v});
        }
        QueryAux1.close();
    } catch (const std::exception& e) {
        QueryAux1.close();
        errore(S("Errore interno SQL\r") + testoErrore(e));
        return false;
    }
    if (par.empty()) return true;
    QStringList nomi;
    // The names are collected before ID is added: ID is the key of the WHERE clause here and must
    // stay out of the SET list.
    for (const auto& p : par) nomi << p.first;
    par.push_back({S("ID"), quantita::Codice(idDoc)});
    try {
        sql = TestoAggiornamento(tabellaDoc, nomi, {S("ID")});
        // The caller ends the transaction.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execute();
    } catch (const std::exception&) {
        // The statement and its values are saved, but the transaction is not rolled back: that too
        // is left to the caller, who sees false.
        salva(*ctx, FileIstruzioni::ErroreInternoSql, sql, par);
        errore(S("Errore interno SQL"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- back orders, completion

void TDataModuleVelmoElab::MettiBackOrd(plat::Dataset& movimento)
{
    TTabXForm* ctx = Contesto();
    // A decimal comma becomes a point, so "3,5" is sent as "3.5". Empty or NULL is sent as NULL
    // and clears the quantity.
    const QString backord = valore(movimento, "BACKORD").trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const QString sql = S("UPDATE MOVORD SET BACKORD = :BACKORD WHERE ID = :ID");
    // The order of the two entries matters: the warehouse lookup below reuses par[1] as its ID
    // parameter.
    const ParametriSql par{{S("BACKORD"), backord.isEmpty() ? QVariant() : QVariant(backord)},
                           {S("ID"), quantita::Codice(valore(movimento, "ID"))}};
    // The movement's warehouse, held until the commit.
    std::unique_ptr<TPresaMagazzino> presa;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, S("SELECT MAGAZZINO FROM MOVORD WHERE ID = :ID"), {par[1]});
        st.execQuery();
        // A movement that is not found, or has no warehouse, is handled as warehouse 0.
        const int magazzino = st.eof() || st.field(0).isNull() ? 0 : st.field(0).asInteger();
        st.close();
        presa = std::make_unique<TPresaMagazzino>(ctx->IBDatabase1, magazzino);
    } catch (const TPresaRifiutata& e) {
        // A refused hold ends the method before the update, with the reason shown to the user.
        errore(e.testo());
        return;
    } catch (const std::exception&) {
        // The update below meets the same failure and tells it.
    }
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        // This method commits by itself, unlike popolaTrasporto and EvadiCompleto. The transaction
        // is the shared one, so work a caller left pending in it is committed too; the retaining
        // form keeps the transaction usable afterwards.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        salva(*ctx, FileIstruzioni::DMVelmoElab, sql, par);
        // The article of the movement given, when it carries one.
        const bool conArticolo = movimento.findField(S("CODICEARTICOLO")) && movimento.findField(S("DESCRIZIONE"));
        errore(S("Errore interno durante il settaggio di backord per il prodotto ") +
               (conArticolo ? valore(movimento, "CODICEARTICOLO") : QString()) + S(" - ") +
               (conArticolo ? valore(movimento, "DESCRIZIONE") : QString()) + S(". Controllare il file ") +
               PercorsoFileIstruzioni(*ctx, FileIstruzioni::DMVelmoElab));
        // Undoes whatever is pending in the shared transaction. A failure of the rollback is
        // swallowed because the user has already been told of the first error.
        try {
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
    }
}

bool TDataModuleVelmoElab::EvadiCompleto(const QString& idOrdine, const QString& tabellaOrdine)
{
    // Other kinds of document have nothing to complete, and that counts as success.
    if (tabellaOrdine != QLatin1String("ORDC") && tabellaOrdine != QLatin1String("ORDF")) return true;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        QueryAux1.close();
        // One open movement is enough, hence FIRST 1. With 10 ordered, 7 fulfilled and 3
        // cancelled, 10 equals 7 + 3 and the movement is closed; with none cancelled it is open.
        // An excess, 12 fulfilled out of 10, also counts as open because the test is for
        // inequality. The joins keep only movements whose CAUSALE is that of the order's document
        // type.
        ImpostaIstruzione(QueryAux1,
                          S("SELECT FIRST 1 M.ID FROM MOVORD M JOIN ") + tabellaOrdine +
                              S(" O ON O.ID = M.RIFIDDOC AND O.LINEA = M.RIFLINEADOC JOIN TIPIDOC T ON T.LINEA = "
                                "O.LINEA AND T.TIPODOCUMENTO = O.TIPODOCUMENTO AND T.CAUMAG = M.CAUSALE "
                                "WHERE M.RIFIDDOC = :ID AND COALESCE(M.QUANTITAORDINATA, 0) <> "
                                "COALESCE(M.QUANTITAEVASA, 0) + COALESCE(M.QUANTITAANNULLATA, 0)"),
                          {{S("ID"), quantita::Codice(idOrdine)}});
        QueryAux1.open();
        // An order without such movements gives no row, so it goes on to be marked.
        const bool aperto = !QueryAux1.eof();
        QueryAux1.close();
        // An order still open returns false without a message, while a failure returns false after
        // showing one; the result alone does not tell them apart.
        if (aperto) return false;
    } catch (const std::exception& e) {
        QueryAux1.close();
        errore(S("Errore interno durante l'aggiornamento dell'ordine ") + idOrdine + S(" a completato.\r") +
               testoErrore(e));
        return false;
    }
    const QString sql = S("UPDATE ") + tabellaOrdine + S(" SET FATTURATO = 1 WHERE ID = :ID");
    const ParametriSql par{{S("ID"), quantita::Codice(idOrdine)}};
    try {
        // The caller ends the transaction.
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execute();
    } catch (const std::exception&) {
        // The statement is saved before the message is shown; ending the transaction stays with
        // the caller here as well.
        salva(*ctx, FileIstruzioni::DMVelmoElab, sql, par);
        errore(MessaggioErroreIstruzione(*ctx, S("l'aggiornamento dell'ordine "), idOrdine + S(" a completato")));
        return false;
    }
    return true;
}

} // namespace warf
