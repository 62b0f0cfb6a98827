// The checks of the transport-note editor that look at the whole note:
// negative stock, the second unit, the price exceptions of a supplier's
// note, the administrative charge of a small note and the validity checks
// of the stored rows; the pending processings of a pre-note and the
// exclusion of a row from invoicing; the delete padlock, the customer's
// notice, the rows from orders and the photo tags of the rows.
#include "documents/transport_notes/editor/ControlliDDT.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <array>

#include "documents/core/editor/SpeseAmministrative.h"
#include "documents/core/eccezioni/IntEccezDocForm.h"
#include "documents/core/foto/FotoRighe.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
// A setting counts as on only when its trimmed text is exactly "1"; any other text, an empty one
// included, is off.
bool acceso(const QString& s) { return s.trimmed() == QLatin1String("1"); }
// The trimming keeps padding blanks of a fixed-width column from spoiling the comparisons and the
// parameters built on the value.
QString campo(plat::Query& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); }
// Doubles as a marker: ControlliSolaLettura stores it as the reason and RibaltatoDaOrdini
// recognises the case by comparing the reason with it. It has to stay different from the reasons
// set elsewhere.
const QString kMotivoRibaltato = QStringLiteral("DDT RIBALTATO DA ORD.FOR.");


const QString kTagEsclusione = QStringLiteral("<ESCL. FATT.>");

} // namespace

// ---------------------------------------------------------------- shared reads

TUltimaVendita UltimaVendita(plat::Database& db, plat::Transaction& tr, const QString& cliente, const QString& codice,
                             const QString& estensione, const QString& magazzino)
{
    // Works in two steps: the newest document that counts as a sale, then the price within that
    // document. The flags tell the caller how far it got, so Data is to be read only with Trovata
    // and Prezzo only with ConPrezzo.
    TUltimaVendita v;
    // Both queries share these parameters. The warehouse arrives as text, and toLongLong turns
    // text that is no number into 0, which is then searched as warehouse 0.
    const ParametriSql filtro{{QStringLiteral("CLIENTE"), cliente},
                              {QStringLiteral("CODICE"), codice},
                              {QStringLiteral("ESTENSIONE"), estensione},
                              {QStringLiteral("MAGAZZINO"), magazzino.toLongLong()}};
    // The condition is written for the alias M, which both queries must therefore give to MOVMAG.
    // COALESCE is there because a null extension would fail every equality test and hide the row.
    const QString dove = QStringLiteral(
        "M.CODICECLIENTE = :CLIENTE AND M.CODICEARTICOLO = :CODICE AND COALESCE(M.ESTENSIONECODICEART,'') = :ESTENSIONE "
        "AND M.MAGAZZINO = :MAGAZZINO");
    plat::Query q(&db, &tr);
    // The grouping leaves one line per date and document, and the descending order puts the newest
    // first. With documents 40 and 57 both on the latest date, 57 wins for its higher id.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT FIRST 1 M.RIFDATADOC, M.RIFIDDOC FROM MOVMAG M INNER JOIN CAUMAG1 C ON "
                                     "(M.CAUSALE = C.CODICE) WHERE ") +
                          dove +
                          QStringLiteral(" AND C.AGGIORNADATAULTIMAVEND = '1' GROUP BY M.RIFDATADOC, M.RIFIDDOC "
                                         "ORDER BY M.RIFDATADOC DESC, M.RIFIDDOC DESC"),
                      filtro);
    q.open();
    if (q.isEmpty()) return v;
    // Set before the document is looked at: a movement with no document still yields its date, and
    // the function returns there with ConPrezzo not set.
    v.Trovata = true;
    v.Data = q.fieldByName(QStringLiteral("RIFDATADOC")).asDate();
    if (q.fieldByName(QStringLiteral("RIFIDDOC")).isNull()) return v;
    const qint64 documento = q.fieldByName(QStringLiteral("RIFIDDOC")).asInt64();
    // The same query object takes the second statement, so the document id is copied out before
    // the first result is closed.
    q.close();
    ParametriSql p = filtro;
    p.push_back({QStringLiteral("DOCUMENTO"), documento});
    // A document can hold the article on several movements; the one with the highest ID gives the
    // price. With movements 310 and 318, the price of 318 is returned.
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M WHERE ") + dove +
                             QStringLiteral(" AND M.RIFIDDOC = :DOCUMENTO ORDER BY M.ID DESC"),
                      p);
    q.open();
    if (!q.isEmpty()) {
        v.ConPrezzo = true;
        v.Prezzo = q.field(0)->asFloat();
    }
    return v;
}

// ---------------------------------------------------------------- negative stock

bool TDDTForm::VerificaNegativita(TModoNegativita modo)
{
    // With no note there is nothing to check, and true lets the caller go on.
    if (IdDDTCorrente.isEmpty()) return true;
    TPoliticaNegativita p;
    p.Tabelle = {TabellaTestataDDT, TabellaRigheDDT};
    p.SoloTipiCliente = true;
    p.EscludiClassi = true;
    // The work is done by the check shared between documents; this method only supplies the tables
    // and the policy. Autorizzazione is passed on as such, and any other mode becomes Domanda.
    return VerificaNegativitaDocumento(this, &cellaModulo_, Contesto()->IBDatabase1, p, IdDDTCorrente.toLongLong(),
                                       modo == TModoNegativita::Autorizzazione ? TModoVerificaNegativita::Autorizzazione
                                                                                : TModoVerificaNegativita::Domanda);
}

// ---------------------------------------------------------------- second unit

bool TDDTForm::VerificaUDM2()
{
    // As in VerificaNegativita, a missing note passes the check.
    if (IdDDTCorrente.isEmpty()) return true;
    return VerificaUDM2Documento(Contesto()->IBDatabase1, *ModuloDocumenti(), {TabellaTestataDDT, TabellaRigheDDT},
                                 IdDDTCorrente.toLongLong(), avvisoUDM2Dato_);
}

// ---------------------------------------------------------------- exceptions

void TDDTForm::RiepilogoEccezioni()
{
    try {
        // The summary is built from the rows held in the editor and the date shown in its field,
        // so it follows what is on screen even before a save. The partner type is fixed to the
        // supplier's.
        RiepilogoEccezioniRighe(this, *ModuloDocumenti(), FrameDDTTestoEdit1->TableTesto(),
                                campoNota(QStringLiteral("CODICEFORNITORE")), FrameDDTTestoEdit1->EditDataDoc->text(),
                                QStringLiteral("F"), FrameDDTTestoEdit1->EccezioniDisabilitate);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// ---------------------------------------------------------------- administrative charges

bool TDDTForm::CheckSpeseAmministrative()
{
    // False means that nothing was charged or that the check does not apply: incoming notes and an
    // empty list end here. True is returned only after the shared check succeeded and the list was
    // refreshed.
    if (ModoCarico || ListaVuota()) return false;
    // The note is taken from the list's current row, and from here on the member drives
    // everything: the callback below, the check and the refresh all read it.
    IdDDTCorrente = IdListaCorrente();
    TTabXForm* ctx = Contesto();
    // Describes the note to the shared check: tables, key, quantity and total columns, and a
    // callback that recomputes the total. The callback runs when the check calls it, inside the
    // write scope handed to it, and reads IdDDTCorrente at that moment, so the member must not
    // change in between.
    TDocumentoSpese doc{QStringLiteral("DDT"), QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO"),
                        QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("TOTALEIMPONIBILE"),
                        [this](TAmbitoScrittura& ambito) {
                            // The total is rebuilt from the rows rather than adjusted: rows of
                            // 12.50 and 7.50 give 20.00 whatever was stored before. For a note
                            // without rows SUM yields null, not zero.
                            ambito.Esegui(QStringLiteral("UPDATE DDT SET\nTOTALEIMPONIBILE=(\n   SELECT\n      SUM(IMPORTO)\n"
                                                         "   FROM\n      RIGHEDDT\n   WHERE\n      CODICEDOCUMENTO = :ID)\n"
                                                         "WHERE ID = :ID"),
                                          {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
                            return true;
                        }};
    // The note's own lock would keep the row from being written.
    try {
        // A restart that throws does not stop the check, which is attempted anyway.
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The namespace must be spelled out: inside the class the plain name finds this method, which
    // hides the free function.
    if (!warf::CheckSpeseAmministrative(*ModuloDocumenti(), ctx->IBDatabase1, ctx->IBTransaction1, doc,
                                        IdDDTCorrente.toLongLong()))
        return false;
    AggiornaLista(IdDDTCorrente);
    return true;
}

// ---------------------------------------------------------------- validity checks of the rows

bool TDDTForm::ControlliTestoDoc(const QString& id, bool conferma)
{
    // True means the caller may go on, false that the rows hold problems nobody accepted.
    if (id.isEmpty()) return true;
    TPoliticaControlliTesto p;
    p.TabellaRighe = TabellaRigheDDT;
    p.Fornitore = FrameDDTTestoEdit1->TipoCliForDoc == QLatin1String("F");
    QString problemi;
    try {
        problemi = ProblemiTestoDocumento(Contesto()->IBDatabase1, *ModuloDocumenti(), p, id.toLongLong());
    } catch (const std::exception& e) {
        // When the checks themselves break down, the error is shown and the answer is still true,
        // so a technical failure does not hold the user on the note.
        Errore(TestoErrore(QStringLiteral("Errore interno durante i controlli del testo"), testo(e)));
        return true;
    }
    if (problemi.isEmpty()) return true;
    // Without conferma, problems give false and no question is asked. With it the user sees the
    // list and the answer decides.
    return conferma && ConfermaProblemiTesto(problemi, p.FineRiga);
}

// ---------------------------------------------------------------- pending processings

void TDDTForm::CheckTastoChiudiLavorazioni(const QString& id)
{
    QPushButton* b = FrameDDTTestoEdit1->ButtonChiudiLavorazioni;
    // Hidden first, so each early return and each error below leaves it hidden; only a positive
    // count at the end shows it.
    b->hide();
    if (ModoCarico || id.isEmpty()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    // Two settings must agree before the processings are counted: this switch, and further down
    // the one naming the line the feature works for.
    if (!acceso(dm->ValoreTabX(QStringLiteral("AbilitaSegnalazPrebol"), false))) return;
    TTabXForm* ctx = Contesto();
    try {
        TransazionePropria t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &t.tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT LINEA,DATADOCUMENTO,NDOCUMENTO\nFROM DDT\nWHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.isEmpty()) return;
        const QString linea = campo(q, "LINEA");
        // An empty line is refused before the comparison, otherwise a note without a line would
        // match a setting left empty.
        if (linea.isEmpty() || linea != dm->ValoreTabX(QStringLiteral("LineaSegnalazPrebol"), false).trimmed()) return;
        // A missing date is passed as an empty variant instead of being read as a date. Bound as
        // null it equals no stored date, so the count is 0 and the button stays hidden.
        const QVariant data = q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull()
                                  ? QVariant()
                                  : QVariant(q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate());
        const QString numero = campo(q, "NDOCUMENTO");
        q.close();
        // Processings are tied to the note by line, date and number, not by its ID.
        // ButtonChiudiLavorazioniClick updates with the same condition; the two must change
        // together, or the button would offer rows that the closing does not touch.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) AS TOT\nFROM SEGNALAZPREBOL\nWHERE (LINEAPREBOLLA = :LINEA)\n"
                                         "AND (DATAPREBOLLA = :DATA)\nAND (NUMEROPREBOLLA = :NUMERO)\nAND(STATUS='INSERITO')"),
                          {{QStringLiteral("LINEA"), linea}, {QStringLiteral("DATA"), data}, {QStringLiteral("NUMERO"), numero}});
        q.open();
        // COUNT without grouping returns one row even when nothing matches, so the field is read
        // with no test for an empty result.
        b->setVisible(q.field(0)->asInteger() > 0);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// Moves the note's processings from INSERITO to LAVORATO. The question comes before the
// transaction is opened, so none is kept waiting on the user's answer.
void TDDTForm::ButtonChiudiLavorazioniClick()
{
    if (plat::messageDlg(QStringLiteral("Chiudere le lavorazioni in sospeso relative al documento corrente?"),
                         plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) == plat::mrNo)
        return;
    TTabXForm* ctx = Contesto();
    try {
        TransazionePropria t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &t.tr);
        // The three keys are read again from the stored note, as they are when the button is
        // shown, not from the fields on screen. If the note is gone the method leaves without
        // writing.
        ImpostaIstruzione(q, QStringLiteral("SELECT LINEA,DATADOCUMENTO,NDOCUMENTO\nFROM DDT\nWHERE ID = :ID"),
                          {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
        q.open();
        if (q.isEmpty()) return;
        // The values are copied into the list while the query is still open on its row; the close
        // that follows ends access to its fields.
        const ParametriSql p{{QStringLiteral("LINEA"), campo(q, "LINEA")},
                             {QStringLiteral("DATA"), q.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull()
                                                          ? QVariant()
                                                          : QVariant(q.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate())},
                             {QStringLiteral("NUMERO"), campo(q, "NDOCUMENTO")}};
        q.close();
        plat::Statement st(&ctx->IBDatabase1, &t.tr);
        ImpostaIstruzione(st,
                          QStringLiteral("UPDATE SEGNALAZPREBOL SET\nSTATUS='LAVORATO'\nWHERE (LINEAPREBOLLA = :LINEA)\n"
                                         "AND (DATAPREBOLLA = :DATA)\nAND (NUMEROPREBOLLA = :NUMERO)\nAND(STATUS='INSERITO')"),
                          p);
        // The condition on STATUS leaves processings in any other state alone, and makes a
        // repeated run harmless: rows already LAVORATO no longer match.
        st.execute();
        st.close();
        t.tr.commit();
    } catch (const std::exception& e) {
        // On failure the button is left visible, so the closing can be tried again.
        Errore(QStringLiteral("Errore interno durante la chiusura delle lavorazioni:\r") + testo(e));
        return;
    }
    // Reached only after the commit. The rows that made the button appear have just changed
    // status, so it is hidden directly without counting again.
    FrameDDTTestoEdit1->ButtonChiudiLavorazioni->hide();
    Informazione(QStringLiteral("Chiusura effettuata"));
}

// ---------------------------------------------------------------- exclusion from invoicing

void TDDTForm::ButtonEscFTClick()
{
    // Either read-only state is enough to refuse: the one kept by the rows frame or the one of the
    // form.
    if (FrameDDTTestoEdit1->TestoSolaLettura || TestoSolaLettura()) {
        Avviso(QStringLiteral("Non è consentito apportare modifiche"));
        return;
    }
    plat::MemTable& t = FrameDDTTestoEdit1->TableTesto();
    // A new row still being inserted is accepted even though the table counts as empty; its note
    // can be written before the row is posted.
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Inserire prima una riga"));
        return;
    }
    try {
        // Edit mode is entered only from another state: a row already being edited or inserted
        // keeps what was typed in it. The row is not posted here, so the tag stays part of the
        // edit in progress.
        if (t.state() != plat::Dataset::Edit && t.state() != plat::Dataset::Insert) t.edit();
        FrameDDTTestoEdit1->MemoNote->setFocus();
        plat::Field& note = t.fieldByName(QStringLiteral("NOTE"));
        const QString prima = note.isNull() ? QString() : note.asString();
        // The tag goes on a line of its own after the existing text: "Fragile" becomes "Fragile",
        // a line break and the tag. An empty note gets the tag alone, with no blank line above it.
        note.setAsString(prima.isEmpty() ? kTagEsclusione : prima + QStringLiteral("\r\n") + kTagEsclusione);
        // Marks the rows as changed so that the commands that save pending rows, such as the sort,
        // write the tag too.
        Stato.RigheModificate = true;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// ---------------------------------------------------------------- padlock, customer, orders, photos

void TDDTForm::PreimpostaLucchettoEliminaRighe()
{
    // The padlock starts open and one reason is enough to close it. The cheapest tests come first:
    // the printed flag, then the rows in memory, then the archive. Incoming notes and a missing
    // note skip the last two.
    bool aperto = true;
    if (campoNota(QStringLiteral("STAMPATO")) == QLatin1String("1")) {
        aperto = false;
    } else if (!ModoCarico && !IdDDTCorrente.isEmpty()) {
        // The rows just loaded are the stored rows: a row from an order or
        // with a shipped serial is looked for among them, unless the rows
        // hold no such column; the cartons are counted in the archive.
        QStringList conteggi;
        plat::MemTable& righe = FrameDDTTestoEdit1->TableTesto();
        // Only the first tenute entries are valid column indexes. If RIFMOVORD is found at 7 and
        // SERIALEUSCITO is missing, colonne starts with 7, tenute is 1, and the missing column
        // becomes a count in the query.
        std::array<int, 2> colonne{};
        size_t tenute = 0;
        for (const char* colonna : {"RIFMOVORD", "SERIALEUSCITO"}) {
            const int i = righe.fieldIndex(QLatin1String(colonna));
            if (i >= 0)
                colonne[tenute++] = i;
            else
                conteggi << QStringLiteral("(SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND %1 IS NOT NULL)")
                                .arg(QLatin1String(colonna));
        }
        // One pass over the rows for both columns, each row read where it
        // is kept (the loaded rows stand as stored).
        const TTabellaTesto& memorizzate = FrameDDTTestoEdit1->Righe()->TableTesto;
        // Rows are read in place only in Browse state, when no edit is open; in any other state
        // the values are asked of the table through rowValue.
        const bool inPosto = memorizzate.state() == plat::Dataset::Browse;
        // Ends at the first value that is not null, since that alone closes the padlock. With
        // neither column loaded the pass is skipped and the query does the whole job.
        for (int n = 0; tenute > 0 && n < righe.recordCount() && aperto; ++n) {
            if (inPosto) {
                const plat::Dataset::Row& r = memorizzate.RigaMemorizzata(n);
                for (size_t k = 0; k < tenute && aperto; ++k) aperto = r[size_t(colonne[k])].isNull();
            } else {
                for (size_t k = 0; k < tenute && aperto; ++k) aperto = righe.rowValue(n, colonne[k]).isNull();
            }
        }
        // Added in every case, so the list is never empty and the joined SELECT below stays valid.
        conteggi << QStringLiteral("(SELECT COUNT(*) FROM PKLISTCOLLI WHERE LINEADOC = :LINEA AND IDDOC = :ID)");
        TTabXForm* ctx = Contesto();
        // Read on the archive's shared read-only transaction: one look-up
        // of committed rows, with no transaction of its own to start.
        // The window keeps the statement prepared for every later opening.
        if (aperto) try {
                // The counts are added into one number: 0 + 0 + 2 gives 2 and closes the padlock.
                // RDB$DATABASE is Firebird's one-row system table, so exactly one row comes back
                // and no test for an empty result is needed.
                const QString sql =
                    QStringLiteral("SELECT ") + conteggi.join(QStringLiteral(" + ")) + QStringLiteral(" AS N FROM RDB$DATABASE");
                plat::Statement& q = IstruzioneTenuta(*this, ctx->IBDatabase1, ctx->IBDatabase1.readTransaction(), sql);
                ImpostaIstruzione(q, sql,
                                  {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()},
                                   {QStringLiteral("LINEA"), campoNota(QStringLiteral("LINEA"))}});
                q.execQuery();
                aperto = q.fieldByName(QStringLiteral("N")).asInteger() == 0;
                // The statement is kept for later openings, so it is closed here to be ready for
                // its next execution, not discarded.
                q.close();
            } catch (const std::exception&) {
                // The padlock is set all the same, open.
            }
    }
    FrameDDTTestoButton1->ImpostaLucchetto(aperto);
}

// Warns about a blocked customer or shows the notice recorded for it. A flag set on the customer
// itself wins; otherwise the one of the customer named in INTESTATARIOFATTURA counts. With BLOCCO
// "0" on the first and "1" on the second, the block warning appears.
void TDDTForm::SegnalazioneCliente(const QString& codice)
{
    if (codice.trimmed().isEmpty()) return;
    TTabXForm* ctx = Contesto();
    QString blocco, segnalazione, testoSegnalazione;
    try {
        // The customer as committed, on the archive's shared read-only
        // transaction, by a statement the window keeps prepared.
        const QString sql =
            QStringLiteral("SELECT\n  CASE WHEN A.BLOCCO = '1' THEN A.BLOCCO ELSE B.BLOCCO END AS BLOCCO,\n"
                           "  CASE WHEN A.SEGNALAZIONE = '1' THEN A.SEGNALAZIONE ELSE B.SEGNALAZIONE END AS SEGNALAZIONE,\n"
                           "  CASE WHEN A.SEGNALAZIONE = '1' THEN A.TESTOSEGNALAZIONE ELSE B.TESTOSEGNALAZIONE END "
                           "AS TESTOSEGNALAZIONE\nFROM CLIENTI A LEFT JOIN CLIENTI B ON (B.CODICE = A.INTESTATARIOFATTURA)\n"
                           "WHERE A.CODICE = :CODICE");
        // The left join keeps a customer with no invoice holder in the result; its inherited
        // values are then null. The notice text is chosen by the same test as the notice flag, so
        // the two come from the same customer.
        plat::Statement& q = IstruzioneTenuta(*this, ctx->IBDatabase1, ctx->IBDatabase1.readTransaction(), sql);
        ImpostaIstruzione(q, sql, {{QStringLiteral("CODICE"), codice.trimmed()}});
        q.execQuery();
        // An unknown code ends quietly. The statement is closed on this path as well, because the
        // window keeps it for the next customer.
        if (q.eof()) {
            q.close();
            return;
        }
        blocco = q.fieldByName(QStringLiteral("BLOCCO")).asString().trimmed();
        segnalazione = q.fieldByName(QStringLiteral("SEGNALAZIONE")).asString().trimmed();
        testoSegnalazione = q.fieldByName(QStringLiteral("TESTOSEGNALAZIONE")).asString();
        // All values are copied out by now, so the statement is closed before a dialog waits for
        // the user.
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    // The block comes first: a customer with both flags gets only the block message, not the
    // notice.
    if (blocco == QLatin1String("1")) {
        Avviso(QStringLiteral("Cliente bloccato"));
    } else if (segnalazione == QLatin1String("1")) {
        TSegnalazSvegliaForm f(this);
        f.LabelAvviso->setText(testoSegnalazione);
        f.showModal();
    }
}

// Tells whether the stored rows include some that refer to an order movement. It reads the
// archive, so row changes not yet saved do not count.
bool TDDTForm::EsistonoRigheDaOrdini(const QString& id)
{
    if (id.isEmpty()) return false;
    TTabXForm* ctx = Contesto();
    try {
        TransazionePropria t(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, &t.tr);
        // A table name cannot be a query parameter; it is joined into the text after passing
        // through checkedIdentifier, while the id goes in as a parameter.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT COUNT(*) FROM ") + checkedIdentifier(TabellaRigheDDT) +
                              QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND RIFMOVORD IS NOT NULL"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        return q.field(0)->asInteger() > 0;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        // After the error is shown, the answer is the same as for no rows from orders, so
        // ControlliSolaLettura adds no lock of its own.
        return false;
    }
}

// Adds to the base checks a lock on incoming notes that hold rows from orders. The base runs first
// and its verdict stands: a note it already made read-only keeps its own reason, and
// RibaltatoDaOrdini is then false unless that reason is the same text.
void TDDTForm::ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo)
{
    TEditorDocumento::ControlliSolaLettura(id, solaLettura, motivo);
    if (!ModoCarico || solaLettura) return;
    TDataModuleLert* dm = ModuloDocumenti();
    // The lock needs the first setting on and the exception off; with both at "1" the note stays
    // editable. The settings are tested before the rows, so the count runs only when it can
    // matter.
    if (!acceso(dm->ValoreTabX(QStringLiteral("BloccoModDDTCar"), false)) ||
        acceso(dm->ValoreTabX(QStringLiteral("EccBloccoModDDTCar"), true)))
        return;
    if (!EsistonoRigheDaOrdini(id)) return;
    solaLettura = true;
    motivo = kMotivoRibaltato;
}

// Depends on the reason left by ControlliSolaLettura, so it is meaningful only after that check
// has run for the note.
bool TDDTForm::RibaltatoDaOrdini() const { return ModoCarico && MotivoSolaLettura() == kMotivoRibaltato; }

void TDDTForm::CheckFotoNoteRighe(const QString& id)
{
    if (id.isEmpty()) return;
    // The tags of the rows are written together on the main transaction,
    // which the window's own lock would stop.
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    // The mode picks the variant, which is handed on by reference; the pointer keeps it alive
    // until the call below returns.
    std::unique_ptr<TFotoRigheFT> foto;
    if (ModoCarico)
        foto = std::make_unique<TFotoRigheDDTCar>();
    else
        foto = std::make_unique<TFotoRigheDDT>();
    // Qualified because the method's own name hides the free function that does the work.
    warf::CheckFotoNoteRighe(*Contesto(), *foto, id);
}

} // namespace warf
