// A whole committed order copied into an existing document: the refusal of
// an order already partly delivered, the reference rows, every order row
// through the row operation of the document kind, and the article notes as
// descriptive rows.
#include <QDir>
#include <QVariant>
#include <memory>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf
{

namespace
{

// Decoding as UTF-8 keeps accented literals such as "già" intact in the messages. Table and column
// names pass through here too, so SQL pieces can be joined as QString.
QString S(const char* s) { return QString::fromUtf8(s); }

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

QString testoDb(const std::exception& e)
{
    // The two known exception types are tried first because each carries its own text; what() is
    // the fallback for the rest, such as a standard library failure.
    if (const auto* db = dynamic_cast<const plat::DbError*>(&e)) return db->text();
    if (const auto* w = dynamic_cast<const ErroreScrittura*>(&e)) return w->testo();
    return QString::fromUtf8(e.what());
}

// The text between the first opening and the first closing tag, both found
// whatever their case; empty when either is missing or they are reversed.
QString TraTagDescrAgg(const QString& nota)
{
    const int apre = nota.indexOf(S("<DESCRAGG>"), 0, Qt::CaseInsensitive);
    const int chiude = nota.indexOf(S("</DESCRAGG>"), 0, Qt::CaseInsensitive);
    // indexOf gives -1 for a missing tag. For "x<DESCRAGG>abc</DESCRAGG>" apre is 1 and chiude is
    // 14, so inizio is 1 + 10 = 11 and mid(11, 3) gives "abc". Adjacent tags give length 0, an
    // empty text that the caller treats as no note.
    if (apre < 0 || chiude < 0 || chiude < apre) return QString();
    const int inizio = apre + int(qstrlen("<DESCRAGG>"));
    return nota.mid(inizio, chiude - inizio);
}

} // namespace

// What sets the four copies apart: the tables and the row operation.
struct TDataModuleVelmoElab::TTipoRiportoTutto {
    bool cliente;              // customer order (reference rows from the order's texts)
    bool fattura;              // the document is an invoice
    const char* ordine;        // order header
    const char* righeOrdine;   // order rows
    const char* righeDoc;      // document rows
    const char* chiaveDoc;     // the document key of its rows
    bool (TDataModuleVelmoElab::*riga)(const QString&, plat::Dataset&, const QString&);
};

// Of the four public copies this is the one that passes riportaNote on. The flag has no effect
// together with daRigheOrdine, because riportaTutto adds notes just when the rows come from the
// order's movements.
bool TDataModuleVelmoElab::RiportaTuttoDDTC(const QString& idDDT, const QString& idOrdine, bool daRigheOrdine,
                                            bool riportaNote)
{
    // The values follow the declaration order of TTipoRiportoTutto. The two leading flags are both
    // bool and the names are all plain strings, so a swapped pair would still compile; a field
    // added to the struct needs its value in all four copies.
    static const TTipoRiportoTutto tipo{true, false, "ORDC", "RIGHEORDC", "RIGHEDDT", "CODICEDOCUMENTO",
                                        &TDataModuleVelmoElab::RiportaRigaDDTC};
    return riportaTutto(tipo, idDDT, idOrdine, daRigheOrdine, riportaNote);
}

// The invoice flag changes the numbering of the second reference row in riportaTutto.
bool TDataModuleVelmoElab::RiportaTuttoFTC(const QString& idFattura, const QString& idOrdine, bool daRigheOrdine)
{
    static const TTipoRiportoTutto tipo{true, true, "ORDC", "RIGHEORDC", "RIGHE", "CODICEFATTURA",
                                        &TDataModuleVelmoElab::RiportaRigaFTC};
    return riportaTutto(tipo, idFattura, idOrdine, daRigheOrdine, false);
}

// With cliente false the document gets one reference row, built from the order's number and date,
// and the refusal message says "fornitori".
bool TDataModuleVelmoElab::RiportaTuttoDDTF(const QString& idDDTCar, const QString& idOrdine, bool daRigheOrdine)
{
    static const TTipoRiportoTutto tipo{false, false, "ORDF", "RIGHEORDF", "RIGHEDDTCAR", "CODICEDOCUMENTO",
                                        &TDataModuleVelmoElab::RiportaRigaDDTF};
    return riportaTutto(tipo, idDDTCar, idOrdine, daRigheOrdine, false);
}

// Here the invoice flag has no effect on numbering, since the supplier branch writes a single
// reference row.
bool TDataModuleVelmoElab::RiportaTuttoFTF(const QString& idFatturaCar, const QString& idOrdine, bool daRigheOrdine)
{
    static const TTipoRiportoTutto tipo{false, true, "ORDF", "RIGHEORDF", "RIGHEFATTURECAR", "CODICEFATTURA",
                                        &TDataModuleVelmoElab::RiportaRigaFTF};
    return riportaTutto(tipo, idFatturaCar, idOrdine, daRigheOrdine, false);
}

// Works in stages: check, reference rows, order rows, close. A failure clears esito, which skips
// the order rows still to come and turns the final confirmation into a rollback. Row operations
// may commit by themselves, so false does not promise that the document is unchanged.
bool TDataModuleVelmoElab::riportaTutto(const TTipoRiportoTutto& tipo, const QString& idDoc, const QString& idOrdine,
                                        bool daRigheOrdine, bool riportaNote)
{
    TTabXForm* ctx = Contesto();
    const QString ordine = S(tipo.ordine), righeOrdine = S(tipo.righeOrdine), righeDoc = S(tipo.righeDoc),
                  chiave = S(tipo.chiaveDoc);
    const QVariant idOrd = quantita::Codice(idOrdine), id = quantita::Codice(idDoc);
    // The order's movements under the order causal of its document type.
    const QString movimentiOrdine =
        S(" FROM MOVORD M JOIN ") + ordine +
        S(" O ON O.ID = M.RIFIDDOC AND O.LINEA = M.RIFLINEADOC "
          "JOIN TIPIDOC T ON T.LINEA = O.LINEA AND T.TIPODOCUMENTO = O.TIPODOCUMENTO AND T.CAUMAG = M.CAUSALE ");
    bool esito = true;
    QString numero, data;
    try {
        ctx->IBTransaction1.startIfNeeded();
        QueryAux1.close();
        // One matching movement refuses the whole order, so FIRST 1 is enough. COALESCE counts
        // NULL as zero: quantities NULL and 0 let the order through, while a single delivered or
        // cancelled piece stops it.
        ImpostaIstruzione(QueryAux1,
                          S("SELECT FIRST 1 M.ID") + movimentiOrdine +
                              S("WHERE M.RIFIDDOC = :ID AND (COALESCE(M.QUANTITAEVASA, 0) <> 0 OR "
                                "COALESCE(M.QUANTITAANNULLATA, 0) <> 0)"),
                          {{S("ID"), idOrd}});
        QueryAux1.open();
        const bool giaMosso = !QueryAux1.eof();
        QueryAux1.close();
        if (giaMosso) {
            errore(S("Impossibile riportare i prodotti dell'ordine ") + (tipo.cliente ? QString() : S("fornitori ")) +
                   idOrdine + S(", alcuni sono già stati evasi o annullati"));
            return false;
        }

        // Number and date serve the later messages and the supplier reference row; up to here the
        // messages can name the order just by its id. A NULL date leaves its text empty.
        ImpostaIstruzione(QueryAux2, S("SELECT DATADOCUMENTO, NDOCUMENTO FROM ") + ordine + S(" WHERE ID = :ID"),
                          {{S("ID"), idOrd}});
        QueryAux2.open();
        if (!QueryAux2.eof()) {
            if (!QueryAux2.field(0)->isNull())
                data = QueryAux2.field(0)->asDate().toString(S("dd/MM/yyyy"));
            numero = QueryAux2.field(1)->asString();
        }
        QueryAux2.close();
    } catch (const std::exception& e) {
        // Either query may have thrown, and both are shared members of the module, so both are
        // closed before leaving.
        QueryAux1.close();
        QueryAux2.close();
        errore(S("Errore interno durante il riporto dell'ordine ") + idOrdine + QLatin1Char('\r') + testoDb(e));
        return false;
    }

    // What is written here and not yet committed by a row is rolled back
    // when the copy fails.
    std::unique_ptr<TAmbitoElab> scope;
    // Building the scope in its own try gives a failed start its own message, while the pointer
    // keeps the scope alive until Conferma at the end.
    try {
        scope = std::make_unique<TAmbitoElab>(*this, StileTransazione::Principale, FileIstruzioni::DMVelmoElab);
    } catch (const std::exception& e) {
        errore(S("Errore interno durante il riporto dell'ordine ") + numero + S(" del ") + data + QLatin1Char('\r') +
               testoDb(e));
        return false;
    }
    TAmbitoElab& ambito = *scope;
    auto rigaRiferimento = [&](int nriga, const QString& descrizione) {
        // The failure is caught inside the lambda, so a second reference row is still tried after
        // a failed first one. esito is captured by reference and then keeps the order rows from
        // being copied.
        try {
            ambito.Esegui(TestoInserimento(righeDoc, {chiave, S("NRIGA"), S("DESCRIZIONE")}),
                          {{chiave, id}, {S("NRIGA"), nriga}, {S("DESCRIZIONE"), descrizione}});
        } catch (const std::exception&) {
            esito = false;
            errore(S("Errore interno durante il riporto dell'ordine ") + numero + S(" del ") + data +
                   S(". Controllare il file ") + ambito.PercorsoFile());
        }
    };
    try {
        ImpostaIstruzione(QueryAux2, S("SELECT MAX(NRIGA) FROM ") + righeDoc + S(" WHERE ") + chiave + S(" = :ID"),
                          {{S("ID"), id}});
        QueryAux2.open();
        // MAX over no rows returns one row holding NULL, so an empty document counts from 0 and
        // its first reference row is number 1.
        const int n = QueryAux2.eof() || QueryAux2.field(0)->isNull() ? 0 : QueryAux2.field(0)->asInteger();
        QueryAux2.close();
        if (tipo.cliente) {
            QString rifOrd, rifVs;
            ComponiRigaRifOrd(idOrdine, rifOrd);
            RiportaRifVsOrdine(idOrdine, rifVs);
            // With n = 4 and both texts present, the delivery note gets rows 5 and 6 and the
            // invoice rows 5 and 7. Without the first text the invoice puts the second at 5, while
            // the delivery note still uses 6.
            const bool primo = !rifOrd.isEmpty();
            if (primo) rigaRiferimento(n + 1, rifOrd);
            // The note follows the first reference directly; the invoice
            // leaves the number after it free.
            if (!rifVs.isEmpty()) rigaRiferimento(tipo.fattura ? (primo ? n + 3 : n + 1) : n + 2, rifVs);
        } else {
            rigaRiferimento(n + 1, S("Rif.to a Ordine Numero ") + numero + S(" del ") + data);
        }
    } catch (const std::exception& e) {
        QueryAux2.close();
        errore(S("Errore interno durante il riporto dell'ordine ") + numero + S(" del ") + data + QLatin1Char('\r') +
               testoDb(e));
        esito = false;
    }

    if (esito) {
        try {
            // The rows in the order's own order.
            QString sel;
            // The first source yields just order rows that have a movement under the order causal.
            // The second starts from the order rows, and its LEFT JOIN also brings rows without a
            // movement, with NULL in the movement columns.
            if (!daRigheOrdine)
                sel = S("SELECT R.*, M.*") + movimentiOrdine + S("JOIN ") + righeOrdine +
                      S(" R ON R.CODICEDOCUMENTO = M.RIFIDDOC AND R.NRIGA = M.RIFNRIGADOC "
                        "WHERE M.RIFIDDOC = :ID ORDER BY R.NRIGA, M.ID");
            else
                sel = S("SELECT M.ID, R.ESTENSIONECODICE AS ESTENSIONECODICEART, O.*, R.*, M.NUMEROSERIALE, "
                        "M.UBICAZIONEMERCE, M.DATASCADENZAMERCE FROM ") +
                      ordine + S(" O JOIN ") + righeOrdine +
                      S(" R ON R.CODICEDOCUMENTO = O.ID LEFT JOIN MOVORD M ON M.RIFIDDOC = O.ID AND "
                        "M.RIFNRIGADOC = R.NRIGA WHERE O.ID = :ID ORDER BY R.NRIGA, M.ID");
            ImpostaIstruzione(QueryAux1, sel, {{S("ID"), idOrd}});
            QueryAux1.open();
            while (esito && !QueryAux1.eof()) {
                // The row operation reads the current record of QueryAux1 and must leave the
                // cursor open on it: righeNoteArticolo reads the same record next, and the loop
                // itself does the advancing.
                esito = (this->*tipo.riga)(idDoc, QueryAux1, S("T"));
                if (esito && riportaNote && !daRigheOrdine && !tipo.fattura && tipo.cliente)
                    esito = righeNoteArticolo(idDoc, QueryAux1);
                QueryAux1.next();
            }
            QueryAux1.close();
        } catch (const std::exception& e) {
            QueryAux1.close();
            errore(S("Errore interno durante il riporto dell'ordine ") + numero + S(" del ") + data +
                   QLatin1Char('\r') + testoDb(e));
            esito = false;
        }
    }

    try {
        // A row operation may already have ended the transaction, hence the inTransaction test
        // before the rollback. A failed confirmation also turns the result to false.
        if (esito)
            ambito.Conferma();
        else if (ctx->IBTransaction1.inTransaction())
            ctx->IBTransaction1.rollbackRetaining();
    } catch (const std::exception& e) {
        errore(S("Errore interno durante il riporto dell'ordine ") + numero + S(" del ") + data + QLatin1Char('\r') +
               testoDb(e));
        esito = false;
    }
    return esito;
}

// The article's notes as descriptive rows of the note, after the row just
// copied.
bool TDataModuleVelmoElab::righeNoteArticolo(const QString& idDDT, plat::Dataset& riga)
{
    TTabXForm* ctx = Contesto();
    const QVariant id = quantita::Codice(idDDT);
    // The cursor comes from either of two selects, so a column that is absent is treated like a
    // NULL one and gives an empty text.
    const plat::Field* fc = riga.findField(S("CODICEARTICOLO"));
    const plat::Field* fe = riga.findField(S("ESTENSIONECODICEART"));
    const QString codice = fc && !fc->isNull() ? fc->asString() : QString();
    const QString estensione = fe && !fe->isNull() ? fe->asString().trimmed() : QString();
    QString nota;
    QStringList righe;
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // In SQL a comparison with NULL is never true, so an article without extension needs IS
        // NULL rather than an empty parameter.
        if (estensione.isEmpty())
            ImpostaIstruzione(q, S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE IS NULL"),
                              {{S("CODICE"), codice}});
        else
            ImpostaIstruzione(q, S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE"),
                              {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
        q.open();
        if (!q.eof() && !q.field(0)->isNull()) nota = q.field(0)->asString();
        q.close();
        // An article without notes counts as success; false here would stop the whole copy.
        if (nota.isEmpty()) return true;
        if (ValoreTabX(S("AbilitaTagRiportoNoteArt"), false) == QLatin1String("1")) nota = TraTagDescrAgg(nota);
        if (nota.isEmpty()) return true;
        DividiTesto(nota, 50, righe);
    } catch (const std::exception& e) {
        errore(S("Errore interno durante il riporto de prodotti.") + QLatin1Char('\r') + testoDb(e));
        return false;
    }
    // A failed row is saved beside the program, as the message says.
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1, S("DMVelmoElab.sql"), QDir::currentPath());
        for (const QString& testo : righe) {
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            // The last number is read again for each piece, so every insert follows the one
            // before: with a maximum of 7, two pieces become rows 8 and 9.
            ImpostaIstruzione(q, S("SELECT MAX(NRIGA) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID"), {{S("ID"), id}});
            q.open();
            const int n = q.eof() || q.field(0)->isNull() ? 0 : q.field(0)->asInteger();
            q.close();
            ambito.Esegui(TestoInserimento(S("RIGHEDDT"), {S("CODICEDOCUMENTO"), S("NRIGA"), S("DESCRIZIONE"), S("NOTE")}),
                          {{S("CODICEDOCUMENTO"), id},
                           {S("NRIGA"), n + 1},
                           {S("DESCRIZIONE"), testo},
                           {S("NOTE"), S("<DESC. AGG.>")}});
        }
        // Reached just when every piece was inserted; a failing piece jumps to the message and
        // ends the copy through the false result.
        ambito.Conferma();
    } catch (const std::exception&) {
        errore(S("Errore interno durante il riporto de prodotti. Controllare il file DMVelmoElab.sql"));
        return false;
    }
    return true;
}

} // namespace warf
