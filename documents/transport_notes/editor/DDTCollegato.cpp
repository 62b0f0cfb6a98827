// The linked note of a movement: a document type may name a linked type
// (a transfer between warehouses: the incoming note of the receiving
// warehouse for the outgoing note of the sending one). Moving a note of
// such a type with the list page's button creates the linked note, copies
// the rows into it and moves it too; cancelling the movement removes the
// linked note with its movement. Both notes move, or neither stays moved
// alone: the linked note's header, rows and back-references are written in
// one transaction, and a linked note whose movement fails is removed again.
//
// Also the document robot after an explicit movement.
#include <QSet>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/Robot.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
// A null column and a blank one both come back as an empty string, and padding is trimmed, so
// callers can test with isEmpty() or compare with "F" or "1" without a separate null check.
QString campo(plat::Query& q, const char* nome)
{
    const plat::Field& f = q.fieldByName(QString::fromLatin1(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}
// A table name cannot be bound as a parameter, so testata() and righe() pick it from a fixed pair
// by direction: false gives DDT with RIGHEDDT, true gives DDTCAR with RIGHEDDTCAR. Source and
// linked note each need their own flag, as the two may lie in different tables.
QString testata(bool carico) { return carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"); }
QString righe(bool carico) { return carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"); }

// Both texts are only the first line of a message: the callers append "\r" and the detail of the
// exception.
const QString kErroreCreazione = QStringLiteral("Errore interno durante la creazione del documento collegato");
const QString kErroreAnnullamento = QStringLiteral("Errore interno durante l'annullamento del documento collegato");

// The columns of the rows copy, as the linked note takes them.
const char* const kColonneRighe[] = {
    "NRIGA",          "CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE",   "NUMERATA",
    "UDM",            "QUANTITAINCIFRE", "PREZZOUNITARIO",  "SCONTO",               "SCONTO2",       "SCONTO3",
    "IMPORTO",        "CODIVA",         "PERCPROVVIGIONE",  "PREZZOFORZATO",        "AGENTE",        "CONTO",
    "PREZZOLISTINO",  "PREZZOACQUISTO", "SCONTOAPPLICATO",  "NOTE",                 "SERIALE",       "UBICAZIONE",
    "DATASCADENZA"};

} // namespace

// Fills c from the type's own row (A), the row of the type it links to (B) and that type's line
// (C). The result is true only when a linked type is named; a blank type, an unknown type, an
// empty TIPODOC_COLL and a failed read all give false.
bool TDDTForm::LeggiTipoCollegato(const QString& tipoDocumento, TTipoCollegato& c)
{
    // The structure is reset before the first return, so a caller reusing it never sees the values
    // of an earlier type.
    c = TTipoCollegato{};
    if (tipoDocumento.trimmed().isEmpty()) return false;
    TTabXForm* ctx = Contesto();
    try {
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT\n  A.TIPODOC_COLL,\n  A.CODICEPERS_COLL,\n  B.COLLEGATOACLIOFOR,\n  B.LINEA,\n"
                                         "  C.TIPO\n  ,C.NUMDOCMANUALE\n  ,B.OPZDESTEMITT\nFROM\n  TIPIDOC A\n"
                                         "  LEFT JOIN TIPIDOC B ON\n  A.TIPODOC_COLL=B.TIPODOCUMENTO\n  LEFT JOIN LINEE C ON\n"
                                         "  B.LINEA=C.NOME\nWHERE\n  A.TIPODOCUMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), tipoDocumento.trimmed()}});
        q.open();
        if (q.isEmpty()) return false;
        c.Tipo = campo(q, "TIPODOC_COLL");
        c.CodicePersona = campo(q, "CODICEPERS_COLL");
        c.CliFor = campo(q, "COLLEGATOACLIOFOR");
        c.Linea = campo(q, "LINEA");
        c.TipoLinea = campo(q, "TIPO");
        // The flag holds only for the exact text "1"; a null column, also one left null by the
        // outer joins, counts as off.
        c.StessoNumero = campo(q, "NUMDOCMANUALE") == QLatin1String("1");
        c.OpzioneDestEmitt = campo(q, "OPZDESTEMITT") == QLatin1String("1");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    return !c.Tipo.isEmpty();
}

// Answers with one letter: "F" when the note is on an invoice and this blocks it, "A" when its
// warehouse movement exists, otherwise "C" (incoming) or "S" (outgoing) for a note not moved. "F"
// is tested first, so a note both moved and invoiced gives "F", and callers must handle that
// before they treat "A" as cancellable.
QString TDDTForm::StatoMovimentazione(const QString& id, bool carico)
{
    const QString nonMosso = carico ? QStringLiteral("C") : QStringLiteral("S");
    if (id.isEmpty()) return nonMosso;
    TTabXForm* ctx = Contesto();
    bool consenti = false;
    try {
        // A setting that cannot be read leaves consenti false, which keeps the invoice check
        // switched on.
        consenti = ModuloDocumenti()->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true).trimmed().toInt() != 0;
    } catch (const std::exception&) {
    }
    try {
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.LINEA, A.FATTURATO, B.CAUMAG FROM ") + testata(carico) +
                              QStringLiteral(" A LEFT JOIN TIPIDOC B ON (A.TIPODOCUMENTO = B.TIPODOCUMENTO) WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.isEmpty()) return nonMosso;
        const QString linea = campo(q, "LINEA"), causale = campo(q, "CAUMAG");
        const bool fatturato = campo(q, "FATTURATO").toInt() > 0;
        // The same query object runs up to three statements, so the values needed later are copied
        // out before each close.
        q.close();
        // The FATTURATO flag alone does not block: an invoice row must still refer to the note.
        // With FATTURATO = 1 and a count of 0, the code falls through to the movement check and
        // can still answer "A" or the not-moved letter.
        if (fatturato && !consenti) {
            ImpostaIstruzione(q,
                              carico ? QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR WHERE RIFDDTCAR = :ID")
                                     : QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE RIFDDT = :ID"),
                              {{QStringLiteral("ID"), id.toLongLong()}});
            q.open();
            if (q.field(0)->asInteger() > 0) return QStringLiteral("F");
            q.close();
        }
        // A movement belongs to the note only when document ID, causal and line all match. The
        // causal comes from the document type as it is set now, not from the note's header.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = :ID AND CAUSALE = :CAUSALE AND "
                                         "RIFLINEADOC = :LINEA"),
                          {{QStringLiteral("ID"), id.toLongLong()},
                           {QStringLiteral("CAUSALE"), causale},
                           {QStringLiteral("LINEA"), linea}});
        q.open();
        if (q.field(0)->asInteger() > 0) return QStringLiteral("A");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    return nonMosso;
}

// Looks for the linked note in two steps: first the ID stored on the source, then a search for a
// note that names the source as its creator. An empty result means none was found, or that the
// read failed after showing its error.
QString TDDTForm::IdDocumentoCollegato(const QString& idSorgente, bool collegatoCarico)
{
    if (idSorgente.isEmpty()) return {};
    TTabXForm* ctx = Contesto();
    try {
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        // The source is read from the header table of the form's open note, so idSorgente must be
        // an ID of that table. The name comes from a member rather than from testata(), hence the
        // identifier check before it is joined to the statement.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT ID_DOC_CREATO, LINEA FROM ") + checkedIdentifier(TabellaTestataDDT) +
                              QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), idSorgente.toLongLong()}});
        q.open();
        if (q.isEmpty()) return {};
        const QString creato = campo(q, "ID_DOC_CREATO"), linea = campo(q, "LINEA");
        q.close();
        if (!creato.isEmpty()) {
            // The back-reference counts while the note it names exists.
            ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM ") + testata(collegatoCarico) + QStringLiteral(" WHERE ID = :ID"),
                              {{QStringLiteral("ID"), creato.toLongLong()}});
            q.open();
            if (q.field(0)->asInteger() > 0) return creato;
            q.close();
        }
        // A linked note left behind without its back-reference is found by
        // the source it names.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 ID FROM ") + testata(collegatoCarico) +
                              QStringLiteral(" WHERE ID_DOC_CREANTE = :ID AND COALESCE(LINEA_DOC_CREANTE,'') = :LINEA ORDER BY ID"),
                          {{QStringLiteral("ID"), idSorgente.toLongLong()}, {QStringLiteral("LINEA"), linea}});
        q.open();
        return q.isEmpty() ? QString() : campo(q, "ID");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return {};
    }
}

// The same call serves both ways: CreaDocumentoCollegato uses it to move a new note,
// AnnullaDocumentoCollegato to take back the movement of a moved one. Nothing here checks the
// present state, so the caller must know it first.
bool TDDTForm::MovimentaDocumentoCollegato(const QString& idCollegato, bool collegatoCarico)
{
    using FnMovimento = int (*)(int, int, int);
    const int utente = Contesto()->GetNumUser();
    const int id = int(idCollegato.toLongLong());
    // The entry is found by name and reached through an unchecked cast, so FnMovimento must match
    // its real signature exactly. The ID passed to it is the linked note's, while the last
    // argument of ChiamaElaborazione is the note open in the form.
    return ChiamaElaborazione(collegatoCarico ? "AnteCaricaArticoliDDTF" : "AnteScaricaArticoliDDTC",
                              collegatoCarico ? QStringLiteral("il carico di magazzino") : QStringLiteral("lo scarico di magazzino"),
                              [&](void* f) { reinterpret_cast<FnMovimento>(f)(utente, id, 0); }, IdDDTCorrente);
}

// Works in a fixed order: refuse an invoiced note, take back its movement, then delete rows and
// header and clear the source's back-reference. It serves an explicit cancellation, a leftover
// found before a new movement, and the removal of a linked note that failed to move.
bool TDDTForm::AnnullaDocumentoCollegato(const QString& idSorgente, const QString& idCollegato, bool sorgenteCarico,
                                         bool collegatoCarico)
{
    const QString stato = StatoMovimentazione(idCollegato, collegatoCarico);
    if (stato == QLatin1String("F")) {
        Avviso(collegatoCarico ? QStringLiteral("Attenzione: il documento collegato è stato riversato in una fattura di carico. "
                                                "Prima di procedere è necessario eliminare manualmente la fattura di carico")
                               : QStringLiteral("Attenzione: il documento collegato è stato riversato in una fattura. Non è "
                                                "possibile procedere se prima non viene eliminata manualmente la fattura"));
        return false;
    }
    // The movement goes before the note, and a failure here stops the deletion: otherwise the
    // stock movement would stay in MOVMAG pointing to a document that no longer exists. A note in
    // state "C" or "S" has nothing to take back and is deleted directly.
    if (stato == QLatin1String("A") && !MovimentaDocumentoCollegato(idCollegato, collegatoCarico)) return false;
    TTabXForm* ctx = Contesto();
    try {
        // A failed restart is ignored on purpose: the deletions below run on IBTransaction1 and
        // report their own errors.
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The linked note and the source's back-reference go together.
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        const ParametriSql p{{QStringLiteral("ID"), idCollegato.toLongLong()}};
        // The rows go before the header they point to through CODICEDOCUMENTO.
        ambito.Esegui(QStringLiteral("DELETE FROM ") + righe(collegatoCarico) + QStringLiteral("\nWHERE\n  CODICEDOCUMENTO = :ID"), p);
        ambito.Esegui(QStringLiteral("DELETE FROM ") + testata(collegatoCarico) + QStringLiteral("\nWHERE\n  ID = :ID"), p);
        // Clearing both columns returns the source to the state of a note without a linked one, so
        // that a later movement can create a new one.
        ambito.Esegui(QStringLiteral("UPDATE ") + testata(sorgenteCarico) +
                          QStringLiteral(" SET\nID_DOC_CREATO=NULL,\nLINEA_DOC_CREATO=NULL\nWHERE\n  ID = :ID"),
                      {{QStringLiteral("ID"), idSorgente.toLongLong()}});
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(kErroreAnnullamento + QStringLiteral("\r") + e.testo());
        return false;
    } catch (const std::exception& e) {
        Errore(kErroreAnnullamento + QStringLiteral("\r") + testo(e));
        return false;
    }
    return true;
}

// Reads the source, inserts a numbered header through the document module, then completes that
// header, copies the rows and writes the back-reference in one write scope, and finally moves the
// new note. A true result means that the linked note exists and its movement call succeeded; the
// source must already have moved.
bool TDDTForm::CreaDocumentoCollegato(const QString& idSorgente, bool sorgenteCarico, const TTipoCollegato& coll,
                                      bool opzione)
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const bool collCarico = coll.Carico();
    QDate data;
    QString numero, linea, emittente, cliente, fornitore;
    QVariant totale;
    QStringList colonne;
    try {
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        // A source without a date gives the linked note the current date of the database server.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT A.*, COALESCE(A.DATADOCUMENTO, CURRENT_DATE) AS DATA_DOC FROM ") +
                              testata(sorgenteCarico) + QStringLiteral(" A WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), idSorgente.toLongLong()}});
        q.open();
        if (q.isEmpty()) return false;
        data = q.fieldByName(QStringLiteral("DATA_DOC")).asDate();
        numero = campo(q, "NDOCUMENTO");
        linea = campo(q, "LINEA");
        // The issuer is taken only from an outgoing source. For an incoming one it stays empty, in
        // line with MovimentazioneConCollegato, which never sets opzione in that case.
        if (!sorgenteCarico) emittente = campo(q, "CODICEEMITTENTE");
        cliente = campo(q, "CODICECLIENTE");
        fornitore = campo(q, "CODICEFORNITORE");
        // The source's total as a number, never as text.
        if (!q.fieldByName(QStringLiteral("TOTALEIMPONIBILE")).isNull())
            totale = q.fieldByName(QStringLiteral("TOTALEIMPONIBILE")).asFloat();
        q.close();
        // The rows copy takes the columns both rows tables hold.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT TRIM(A.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS A JOIN RDB$RELATION_FIELDS B ON "
                                         "(B.RDB$FIELD_NAME = A.RDB$FIELD_NAME AND TRIM(B.RDB$RELATION_NAME) = :DEST) "
                                         "WHERE TRIM(A.RDB$RELATION_NAME) = :ORIG"),
                          {{QStringLiteral("ORIG"), righe(sorgenteCarico)}, {QStringLiteral("DEST"), righe(collCarico)}});
        q.open();
        QSet<QString> presenti;
        for (; !q.eof(); q.next()) presenti.insert(q.field(0)->asString().trimmed());
        // The loop runs over the fixed list and not over the set, because a QSet has no defined
        // order. A listed column missing from either table is left out, and a column outside the
        // list is not copied even when both tables have it.
        for (const char* c : kColonneRighe)
            if (presenti.contains(QString::fromLatin1(c))) colonne << QString::fromLatin1(c);
    } catch (const std::exception& e) {
        Errore(kErroreCreazione + QStringLiteral("\r") + testo(e));
        return false;
    }

    // The header, numbered by the linked line (or with the source's number).
    QString nuovo;
    bool inserita = false;
    // With StessoNumero the linked note repeats the source's number, otherwise the number is left
    // to the insert for the linked line. Each of the four calls hands back the new ID in nuovo, on
    // which everything below depends.
    if (collCarico)
        inserita = coll.StessoNumero ? dm->InserisciDDTCarNum(nuovo, numero, data, coll.Linea, coll.Tipo)
                                     : dm->InserisciDDTCar(nuovo, coll.Linea, data, coll.Tipo);
    else
        inserita = coll.StessoNumero ? dm->InserisciDDTNum(nuovo, numero, data, coll.Linea, coll.Tipo)
                                     : dm->InserisciDDT(nuovo, coll.Linea, data, coll.Tipo);
    if (!inserita || nuovo.isEmpty()) return false;

    // Only "F" sends the person to the supplier column; any other value, also an empty one, means
    // the customer column.
    const bool fornitoreColl = coll.CliFor == QLatin1String("F");
    // With the option on, the issuer of the source becomes the main person of the linked note, and
    // the source's own party becomes the recipient, supplier before customer. With issuer E1, no
    // supplier and customer C7, persona is E1 and destinatario is C7. With the option off, the
    // person is the one set on the document type.
    const QString persona = opzione ? emittente : coll.CodicePersona;
    QString destinatario;
    if (opzione) destinatario = !fornitore.isEmpty() ? fornitore : cliente;
    const bool senzaNote = dm->ValoreTabX(QStringLiteral("DisabilitaRiportoNoteDocColl"), false).trimmed() == QLatin1String("1");
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        ParametriSql p{{QStringLiteral("PERSONA"), persona.isEmpty() ? QVariant() : QVariant(persona)},
                       {QStringLiteral("TOTALE"), totale},
                       {QStringLiteral("SORGENTE"), idSorgente.toLongLong()},
                       {QStringLiteral("LINEA_SORGENTE"), linea},
                       {QStringLiteral("ID"), nuovo.toLongLong()}};
        QString sql = QStringLiteral("UPDATE ") + testata(collCarico) + QStringLiteral(" SET\n") +
                      (fornitoreColl ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE")) +
                      QStringLiteral(" = :PERSONA,\nTOTALEIMPONIBILE = :TOTALE,\nID_DOC_CREANTE = :SORGENTE,\n"
                                     "LINEA_DOC_CREANTE = :LINEA_SORGENTE");
        // The column and its parameter are added together, so the statement never names a
        // parameter that is not supplied. An empty recipient is written as NULL.
        if (opzione && collCarico) {
            sql += QStringLiteral(",\nCODICEDESTINATARIO = :DESTINATARIO");
            p.push_back({QStringLiteral("DESTINATARIO"), destinatario.isEmpty() ? QVariant() : QVariant(destinatario)});
        }
        sql += QStringLiteral("\nWHERE\n  ID = :ID");
        ambito.Esegui(sql, p);

        QStringList valori;
        // NOTE keeps its place in the column list and only its value turns into NULL, so both
        // lists stay the same length. Columns NRIGA, NOTE, SERIALE then select NRIGA, NULL,
        // SERIALE.
        for (const QString& c : colonne)
            valori << (c == QLatin1String("NOTE") && senzaNote ? QStringLiteral("NULL") : c);
        ambito.Esegui(QStringLiteral("INSERT INTO ") + righe(collCarico) + QStringLiteral("(CODICEDOCUMENTO, ") +
                          colonne.join(QStringLiteral(", ")) + QStringLiteral(")\nSELECT :ID, ") + valori.join(QStringLiteral(", ")) +
                          QStringLiteral("\nFROM ") + righe(sorgenteCarico) +
                          QStringLiteral("\nWHERE\n  CODICEDOCUMENTO = :SORGENTE\nORDER BY NRIGA"),
                      {{QStringLiteral("ID"), nuovo.toLongLong()}, {QStringLiteral("SORGENTE"), idSorgente.toLongLong()}});
        // This is the other half of the link: the new header names its creator, and here the
        // source names what it created. IdDocumentoCollegato tries this side first and the other
        // as a fallback.
        ambito.Esegui(QStringLiteral("UPDATE ") + testata(sorgenteCarico) +
                          QStringLiteral(" SET\nID_DOC_CREATO = :ID,\nLINEA_DOC_CREATO = :LINEA\nWHERE\n  ID = :SORGENTE"),
                      {{QStringLiteral("ID"), nuovo.toLongLong()},
                       {QStringLiteral("LINEA"), coll.Linea},
                       {QStringLiteral("SORGENTE"), idSorgente.toLongLong()}});
        ambito.Conferma();
    } catch (const std::exception& e) {
        // One handler covers both kinds of error: a write error supplies its detail through
        // testo(), any other through what().
        const QString dettaglio = dynamic_cast<const ErroreScrittura*>(&e)
                                      ? static_cast<const ErroreScrittura&>(e).testo()
                                      : testo(e);
        // The header inserted before is taken back: no linked note stays
        // without its rows.
        try {
            // The header was inserted by the document module before the write scope above, so it
            // needs its own removal in a new scope.
            TAmbitoScrittura via(ctx->IBDatabase1, ctx->IBTransaction1);
            via.Esegui(QStringLiteral("DELETE FROM ") + righe(collCarico) + QStringLiteral(" WHERE CODICEDOCUMENTO = :ID"),
                       {{QStringLiteral("ID"), nuovo.toLongLong()}});
            via.Esegui(QStringLiteral("DELETE FROM ") + testata(collCarico) + QStringLiteral(" WHERE ID = :ID"),
                       {{QStringLiteral("ID"), nuovo.toLongLong()}});
            via.Conferma();
        } catch (const std::exception&) {
        }
        // The message shows the error that stopped the creation, also when the removal above
        // failed in its turn.
        Errore(kErroreCreazione + QStringLiteral("\r") + dettaglio);
        return false;
    }

    if (!MovimentaDocumentoCollegato(nuovo, collCarico)) {
        // A linked note that did not move would leave the transfer half
        // done: it is removed again.
        const bool rimossa = AnnullaDocumentoCollegato(idSorgente, nuovo, sorgenteCarico, collCarico);
        Avviso(rimossa ? QStringLiteral("Attenzione: la movimentazione del documento collegato non è riuscita, il documento "
                                        "collegato è stato eliminato. Annullare la movimentazione del documento corrente e "
                                        "ripeterla dopo aver risolto il problema.")
                       : QStringLiteral("Attenzione: la movimentazione del documento collegato non è riuscita e il documento "
                                        "collegato non è stato eliminato: eliminarlo manualmente."));
        return false;
    }
    return true;
}

// The current state of the open note sets the direction: "A" means cancel, a not-moved letter
// means move. Checks come first, then one confirmation, then the removal of an existing linked
// note, then the source's own movement, and the new linked note last.
void TDDTForm::MovimentazioneConCollegato(const TTipoCollegato& coll)
{
    const QString id = IdDDTCorrente;
    const bool collCarico = coll.Carico();
    const QString stato = StatoMovimentazione(id, ModoCarico);
    if (stato == QLatin1String("F")) {
        Avviso(ModoCarico ? QStringLiteral("Attenzione: il documento corrente è stato riversato in una fattura di carico. Essendo "
                                           "configurata la gestione di un documento collegato, non è possibile procedere se prima "
                                           "non viene eliminata manualmente la fattura di carico")
                          : QStringLiteral("Attenzione: il documento corrente è stato riversato in una fattura. Essendo configurata "
                                           "la gestione di un documento collegato, non è possibile procedere se prima non viene "
                                           "eliminata manualmente la fattura"));
        return;
    }
    const QString idColl = IdDocumentoCollegato(id, collCarico);
    const bool annullamento = stato == QLatin1String("A");
    // AnnullaDocumentoCollegato makes the same check, but doing it here stops a cancellation
    // before the user is asked to confirm it.
    if (annullamento && !idColl.isEmpty() && StatoMovimentazione(idColl, collCarico) == QLatin1String("F")) {
        Avviso(collCarico ? QStringLiteral("Attenzione: il documento collegato è stato riversato in una fattura di carico. Non è "
                                           "possibile procedere se prima non viene eliminata manualmente la fattura di carico")
                          : QStringLiteral("Attenzione: il documento collegato è stato riversato in una fattura. Non è possibile "
                                           "procedere se prima non viene eliminata manualmente la fattura"));
        return;
    }
    bool opzione = false;
    QString domanda;
    if (!annullamento) {
        domanda = ModoCarico ? QStringLiteral("Attenzione: è prevista la gestione del documento collegato. Oltre a effettuare il "
                                              "carico del documento corrente, verrà creato e movimentato anche un documento "
                                              "collegato. Continuare?")
                             : QStringLiteral("Attenzione: è prevista la gestione del documento collegato. Oltre a effettuare lo "
                                              "scarico del documento corrente, verrà creato e movimentato anche un documento "
                                              "collegato. Continuare?");
        if (coll.OpzioneDestEmitt) {
            const QString emittente = ModoCarico ? QString() : campoNota(QStringLiteral("CODICEEMITTENTE"));
            // The option needs three things together: an outgoing source, an incoming linked note
            // and an issuer on the source. If one is missing the movement still goes on, and the
            // question tells the user why the option is ignored.
            opzione = !ModoCarico && collCarico && !emittente.isEmpty();
            if (!opzione) {
                QString perche;
                // The order of the tests decides the reason. The second branch is reached only
                // with an outgoing source and an incoming linked note, so the missing issuer is
                // the one cause left there.
                if (ModoCarico)
                    perche = QStringLiteral("che non verrà considerata in quanto il documento di origine è di carico)");
                else if (collCarico)
                    perche = QStringLiteral("che non verrà considerata in quanto il documento di origine non ha l'emittente "
                                            "specificato)");
                else
                    perche = QStringLiteral("che non verrà considerata in quanto il documento che verrà creato non sarà di carico)");
                // The bracket opened here is closed at the end of each text in perche, so a new
                // reason must end with one too.
                domanda += QStringLiteral("\r(Il documento collegato prevede l'opzione \"Destinatario su Campo Destinatario ed "
                                          "emittente su pers. principale\" ") +
                           perche;
            }
        }
    } else {
        domanda = ModoCarico ? QStringLiteral("Attenzione: è prevista la gestione del documento collegato. Oltre ad annullare il "
                                              "carico del documento corrente, verrà annullato anche l'eventuale documento "
                                              "collegato. Continuare?")
                             : QStringLiteral("Attenzione: è prevista la gestione del documento collegato. Oltre ad annullare lo "
                                              "scarico del documento corrente, verrà annullato anche l'eventuale documento "
                                              "collegato. Continuare?");
    }
    {
        TSegnalazSireloForm d(this);
        d.SettaAvviso(domanda);
        // Any answer other than yes, also closing the dialog, leaves before anything has been
        // written.
        if (d.showModal() != plat::mrYes) return;
    }
    // A linked note already there (also one left behind) goes first.
    if (!idColl.isEmpty() && !AnnullaDocumentoCollegato(id, idColl, ModoCarico, collCarico)) return;
    // The flag is cleared before the call, so that the success of an earlier movement cannot be
    // taken for this one.
    movimentoRiuscito_ = false;
    ScaricaMag(true);
    // A cancellation ends here, as the linked note was already removed before the source's
    // movement.
    if (annullamento) return;
    // The linked note follows only a source whose movement ran: both
    // notes move, or neither.
    if (!movimentoRiuscito_) {
        Avviso(QStringLiteral("Il documento collegato non è stato creato"));
        return;
    }
    if (!CreaDocumentoCollegato(id, ModoCarico, coll, opzione)) return;
    // The link is read back from the database by the same creator ID and line that
    // CreaDocumentoCollegato writes. A count of 0 warns the user even though the creation reported
    // success.
    try {
        TTabXForm* ctx = Contesto();
        TransazioneLettura t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, t.get());
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM ") + testata(collCarico) +
                              QStringLiteral(" WHERE\n  ID_DOC_CREANTE = :ID\n  AND\n  LINEA_DOC_CREANTE = :LINEA"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("LINEA"), campoNota(QStringLiteral("LINEA"))}});
        q.open();
        if (q.field(0)->asInteger() == 0) {
            TSegnalazSirelo2Form d(this);
            d.LabelAvviso->setText(QStringLiteral("Il documento collegato non è stato creato"));
            d.showModal();
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

bool TDDTForm::AzimoAttivo(const QString& tipoDocumento)
{
    // The warf:: prefix is needed: inside the class the member of the same name hides the free
    // function, and the call would not compile without it.
    return warf::AzimoAttivo(ModuloDocumenti()->SlotContesto, TModoAzimo::MovimentazioneDDT, tipoDocumento);
}

void TDDTForm::GestisciAzimo(const QString& tipoDocumento)
{
    // The robot receives the ID of the note open at the moment of the call, so this must run while
    // the moved note is still the current one.
    warf::GestisciAzimo(ModuloDocumenti()->SlotContesto, this, TModoAzimo::MovimentazioneDDT, tipoDocumento,
                        IdDDTCorrente.toLongLong());
}

} // namespace warf
