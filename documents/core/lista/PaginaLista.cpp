/*
 * Reads the small look-ups a document page needs and puts the results into labels, lists and a
 * grid. Customers, parties and pictures come through a query lent by the caller, which is given
 * its statement, opened, copied from and closed within the call. Lines and departure places go
 * instead through a read statement of the query's database. CollegaAusiliari wires a frame's two
 * auxiliary queries first; NuovaLettura then renews the snapshot behind the second one between
 * look-ups. Nothing is kept here from one call to the next: the grid's model pointer, for example,
 * stays with the caller.
 */
#include "documents/core/lista/PaginaLista.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <algorithm>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/LetturaSenzaAvvio.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
// Only the exact text "1" counts as on; an empty string or "0" is off.
bool acceso(const QString& v) { return v == QLatin1String("1"); }

// The name and address of the party on the query's row (found).
void leggiIndirizzo(plat::Query& q, TClienteLista& s)
{
    auto v = [&](const char* n) { return q.fieldByName(QLatin1String(n)).asString(); };
    s.Trovato = true;
    s.RagSoc = v("RAGSOC");
    s.Indirizzo = v("INDIRIZZO");
    s.NumeroCivico = v("NUMEROCIVICO");
    s.Cap = v("CAP");
    s.Citta = v("CITTA");
    s.Provincia = v("PROVINCIA");
    s.Paese = v("CODICEPAESE");
}
} // namespace

// An empty code returns at once without touching q. That result and the one for a code not in
// CLIENTI are the same: Trovato false and every text empty.
TClienteLista LeggiClienteLista(plat::Query& q, const QString& codice, bool senzaAvvio)
{
    TClienteLista c;
    if (codice.isEmpty()) return c;
    // Puts q back on its own transaction on every way out, a throwing open included. It notes that
    // transaction when built, so it has to stand before the switch below.
    struct Ripristino {
        plat::Query& q;
        plat::Transaction* propria = q.transaction();
        ~Ripristino()
        {
            // An exception leaving a destructor would end the program, so a failed restore is
            // swallowed.
            try {
                if (q.transaction() != propria) q.setTransaction(propria);
            } catch (const std::exception&) {
            }
        }
    } ripristino{q};
    if (senzaAvvio && ripristino.propria) q.setTransaction(&LetturaSenzaAvvio(*ripristino.propria));
    // The LEFT JOIN keeps the customer's row when no invoice holder matches; an inner join would
    // report such a customer as not found.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT A.RAGSOC, A.INDIRIZZO, A.NUMEROCIVICO, A.CAP, A.CITTA, A.PROVINCIA, "
                                     "A.CODICEPAESE, A.BLOCCO, A.SEGNALAZIONE, A.TESTOSEGNALAZIONE, "
                                     "B.BLOCCO AS BLOCCOB, B.SEGNALAZIONE AS SEGNALAZIONEB, "
                                     "B.TESTOSEGNALAZIONE AS TESTOSEGNALAZIONEB "
                                     "FROM CLIENTI A LEFT JOIN CLIENTI B ON (B.CODICE = A.INTESTATARIOFATTURA) "
                                     "WHERE A.CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    q.open();
    if (!q.eof()) {
        auto v = [&](const char* n) { return q.fieldByName(QLatin1String(n)).asString(); };
        leggiIndirizzo(q, c);
        c.Bloccato = acceso(v("BLOCCO")) || acceso(v("BLOCCOB"));
        // The customer's own notice hides the holder's. With SEGNALAZIONE "0" on the customer and
        // "1" with text "Saldo" on the holder, the page shows "Segnalazione: Saldo"; with "1" on
        // both, the customer's text is taken.
        const bool propria = acceso(v("SEGNALAZIONE"));
        c.ConSegnalazione = propria || acceso(v("SEGNALAZIONEB"));
        c.TestoSegnalazione = propria ? v("TESTOSEGNALAZIONE") : v("TESTOSEGNALAZIONEB");
        // A block outranks a notice in the shown text, but ConSegnalazione and TestoSegnalazione
        // stay filled for callers that need both.
        if (c.Bloccato)
            c.Segnalazione = QStringLiteral("Cliente bloccato");
        else if (c.ConSegnalazione)
            c.Segnalazione = QStringLiteral("Segnalazione: ") + c.TestoSegnalazione;
    }
    q.close();
    return c;
}

void TEtichetteSoggetto::Svuota() const
{
    for (QLabel* l : {RagSoc, Indirizzo, Cap, Citta, Provincia, Paese, Segnalazione})
        if (l) l->clear();
}

void TEtichetteSoggetto::Visibili(bool visibili) const
{
    for (QLabel* l : {RagSoc, Indirizzo, Cap, Citta, Provincia, Paese, Segnalazione})
        if (l) l->setVisible(visibili);
}

void TEtichetteSoggetto::Mostra(const TClienteLista& s) const
{
    auto metti = [](QLabel* l, const QString& t) {
        if (l) l->setText(t);
    };
    metti(RagSoc, s.RagSoc);
    // With ConCivico, "Via Roma" and "12" give "Via Roma, 12"; without a house number no comma is
    // left hanging.
    metti(Indirizzo, ConCivico && !s.NumeroCivico.isEmpty() ? s.Indirizzo + QStringLiteral(", ") + s.NumeroCivico : s.Indirizzo);
    metti(Cap, s.Cap);
    metti(Citta, s.Citta);
    metti(Provincia, s.Provincia);
    metti(Paese, s.Paese);
    metti(Segnalazione, s.Segnalazione);
}

// The table name is pasted into the SQL text, so it must be a fixed name and not user input; the
// code is bound as a parameter. A party found also blanks the Segnalazione label, since s carries
// no notice.
void DecodificaSoggetto(plat::Query& q, const QString& tabella, const QString& codice, const TEtichetteSoggetto& etichette)
{
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, CODICEPAESE "
                                     "FROM %1 WHERE CODICE = :CODICE")
                          .arg(tabella),
                      {{QStringLiteral("CODICE"), codice}});
    q.open();
    if (!q.eof()) {
        TClienteLista s;
        leggiIndirizzo(q, s);
        etichette.Mostra(s);
    }
    q.close();
}

// perRiga is called in the order of the database and only for lines the user may choose. The list
// is sorted again afterwards, so a caller must match its data by NOME and not by position.
QStringList LineeUtente(plat::Query& q, TDataModuleLert* modulo, int utente, const QString& tipo,
                        const QStringList& colonne, const std::function<void(const plat::Statement&)>& perRiga)
{
    QStringList linee;
    // One read: every line of the kind, each marked when the user is barred
    // from it.
    QString elenco = QStringLiteral("NOME");
    for (const QString& c : colonne) elenco += QStringLiteral(", ") + c;
    q.close();
    // The column names become part of the statement's text, while kind and user are parameters, so
    // one text serves them all.
    plat::Statement& st = LetturaLinee(q,
                                       QStringLiteral("SELECT %1, IIF(EXISTS(SELECT 1 FROM LINEEUTENTIESCLUSI E WHERE "
                                                      "E.CODICEUTENTE = :UTENTE AND E.LINEA = LINEE.NOME), 1, 0) AS ESCLUSA_ "
                                                      "FROM LINEE WHERE TIPO = :TIPO ORDER BY NOME")
                                           .arg(elenco));
    st.setParam(QStringLiteral("TIPO"), tipo);
    st.setParam(QStringLiteral("UTENTE"), QString::number(utente));
    bool esclusa = false;
    for (st.execQuery(); !st.eof(); st.next()) {
        if (st.fieldByName(QStringLiteral("ESCLUSA_")).asInteger() != 0) {
            esclusa = true;
            continue;
        }
        linee << st.fieldByName(QStringLiteral("NOME")).asString();
        if (perRiga) perRiga(st);
    }
    st.close();
    // The empty name is added when no line was excluded, and also whenever there is no module.
    if (!modulo || !esclusa) linee << QString();
    // QString compares by character code, which puts the empty name first and may differ from the
    // order the database gave.
    std::sort(linee.begin(), linee.end());
    return linee;
}

void CaricaImmagineLinea(plat::Query& q, const QString& linea, QLabel* immagine)
{
    if (linea.isEmpty()) return;
    try {
        ImpostaIstruzione(q, QStringLiteral("SELECT IMMAGINE FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), linea}});
        q.open();
        const QString file = q.eof() ? QString() : q.field(0)->asString();
        q.close();
        MostraImmagineLinea(file, immagine);
    } catch (...) {
        // The failure may have come while q was open, so it is closed here too before the error is
        // dropped.
        q.close();
    }
}

void MostraImmagineLinea(const QString& file, QLabel* immagine)
{
    QPixmap p;
    // The label is touched only after a successful load; an empty name or unreadable file leaves
    // the former picture.
    if (!file.isEmpty() && p.load(file)) immagine->setPixmap(p);
}

// Line "A" with ID 42 gives "A00042"; ID 123456 gives "A123456".
QString SerDocAtteso(const QString& linea, qint64 id) { return linea + FormattaConZeri(id, 5); }

bool VerificaSerDoc(bool documentoCorrente, const QString& serDoc, const QString& linea, qint64 id,
                    const QString& senzaDocumento)
{
    auto avviso = [](const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); };
    // Tested first, because without a current document the other arguments describe nothing worth
    // checking.
    if (!documentoCorrente) {
        avviso(senzaDocumento);
        return false;
    }
    const QString perche = ControlloSerDoc(serDoc, linea, id);
    if (!perche.isEmpty()) {
        avviso(perche);
        return false;
    }
    return true;
}

QString ControlloSerDoc(const QString& serDoc, const QString& linea, qint64 id)
{
    if (serDoc.isEmpty()) return QStringLiteral("Documento senza SERDOC");
    const QString atteso = SerDocAtteso(linea, id);
    // The comparison is exact, letter case included. Both texts go in with one arg call, so a "%2"
    // inside the stored value is not taken for a placeholder.
    if (serDoc != atteso) return QStringLiteral("Il SerDoc %1 assegnato al documento non è corretto. Dovrebbe essere %2").arg(serDoc, atteso);
    return QString();
}

void MostraFileAllegati(TAllegatiForm& allegati, QTableView* griglia, plat::DatasetModel*& modello)
{
    plat::Query& elenco = allegati.TableAllegati;
    // The model is made on the first call, owned by the grid and handed back through the
    // reference; later calls reuse it.
    if (!modello) {
        modello = new plat::DatasetModel(&elenco, griglia);
        griglia->setModel(modello);
    }
    for (int i = 0; i < elenco.fieldCount(); ++i) {
        plat::Field* f = elenco.field(i);
        f->visible = f->fieldName().compare(QLatin1String("FILE"), Qt::CaseInsensitive) == 0;
        // Only the display is shortened: a value "C:/Doc/foto.jpg" shows as "foto.jpg".
        if (f->visible) f->displayText = [](const plat::Value& v) { return QFileInfo(v.asString()).fileName(); };
    }
    // The visibility flags changed after the model was attached, so the columns are refreshed
    // last.
    modello->refreshColumns();
}

void CollegaAusiliari(TTabXForm* c, plat::Transaction& snapshot, plat::Query& aux1, plat::Query& aux2)
{
    // The order matters: the query lets go of its rows, the transaction ends, and only then does
    // it get a new database and parameters.
    aux2.close();
    if (snapshot.inTransaction()) snapshot.commit();
    snapshot.setDatabase(&c->IBDatabase1);
    snapshot.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Started by the first decoder that reads (its snapshot then is the
    // freshest): one started here would end unused once the page is shown.
    // So is the main one, which ends when idle too: it starts at its first
    // use, not here.
    plat::setEndWhenIdle(snapshot);
    aux1.setDatabase(&c->IBDatabase1);
    aux1.setTransaction(&c->IBTransaction1);
    aux2.setDatabase(&c->IBDatabase1);
    aux2.setTransaction(&snapshot);
}

// Starts the transaction at once, so tr must not be running yet. Read committed with record
// versions reads the last committed version of a row even while another transaction is changing
// it.
void AvviaLetturaPropria(TTabXForm* c, plat::Transaction& tr)
{
    tr.setDatabase(&c->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait")};
    tr.start();
}

// A concurrency transaction sees the data as they were at its start, so only ending it and
// starting another shows later commits. Database and parameters remain those set by
// CollegaAusiliari, which must have run before.
void NuovaLettura(plat::Transaction& snapshot, plat::Query& aux2)
{
    aux2.close();
    if (snapshot.inTransaction()) snapshot.commit();
    snapshot.start();
}

void LeggiPartenze(plat::Query& q, QStringList& codici, QStringList& descrizioni)
{
    q.close();
    if (!q.database()) throw plat::DbError(QStringLiteral("Database non connesso"));
    LeggiPartenze(*q.database(), codici, descrizioni);
}

// The lists are not cleared first: a caller that wants only these places passes them empty.
void LeggiPartenze(plat::Database& db, QStringList& codici, QStringList& descrizioni)
{
    plat::Statement& st = db.readStatement(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM PARTENZ ORDER BY DESCRIZIONE"));
    for (st.execQuery(); !st.eof(); st.next()) {
        codici << st.field(0).asString();
        descrizioni << st.field(1).asString();
    }
    st.close();
}

plat::Statement& LetturaLinee(plat::Query& q, const QString& sql)
{
    if (!q.database()) throw plat::DbError(QStringLiteral("Database non connesso"));
    return q.database()->readStatement(sql);
}

} // namespace warf
