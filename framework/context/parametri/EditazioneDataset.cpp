// The editing protocol that list windows share on a dataset: a status button
// (tag 1 and the red picture while changes are pending, tag 0 and the green
// picture otherwise), the row lock taken before an edit, refresh back to the
// window's bookmark, new keys, deletion and emptying; the dataset
// generators; printing a dataset through the report library.
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/StampaKwel.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

plat::Query* comeQuery(plat::Dataset& ds) { return dynamic_cast<plat::Query*>(&ds); }

plat::Database* databaseDi(plat::Dataset& ds)
{
    plat::Query* q = comeQuery(ds);
    return q ? q->database() : nullptr;
}

// The transaction the dataset reads in (its database's default one when
// it names none).
plat::Transaction* transazioneDi(plat::Dataset& ds)
{
    plat::Query* q = comeQuery(ds);
    if (!q) return nullptr;
    if (q->transaction()) return q->transaction();
    return q->database() ? q->database()->defaultTransaction : nullptr;
}

plat::Transaction* transazionePredefinita(plat::Dataset& ds)
{
    plat::Database* db = databaseDi(ds);
    return db ? db->defaultTransaction : nullptr;
}

// Statements of the editing operations run on the dataset's database, in
// its transaction.
plat::Database& databaseRichiesto(plat::Dataset& ds)
{
    plat::Database* db = databaseDi(ds);
    if (!db || !transazioneDi(ds)) throw plat::DbError(QStringLiteral("Il dataset non appartiene a un archivio"));
    return *db;
}

// The first column, the numeric key of the protocol, as named in its table.
QString colonnaChiave(plat::Dataset& ds)
{
    if (ds.fieldCount() == 0) throw plat::DbError(QStringLiteral("Il dataset non ha colonne"));
    const plat::FieldDef& d = ds.fieldDef(0);
    return checkedIdentifier(d.originField.isEmpty() ? d.name : d.originField);
}

void segnaPulito(const TTabXForm& ctx, plat::SpeedButton* pulsante)
{
    if (!pulsante) return;
    pulsante->setGlyphFile(ctx.FileVerde);
    pulsante->setTag(0);
}

void segnaInSospeso(const TTabXForm& ctx, plat::SpeedButton* pulsante)
{
    if (!pulsante) return;
    pulsante->setTag(1);
    pulsante->setGlyphFile(ctx.FileRosso);
}

bool inSospeso(plat::SpeedButton* pulsante) { return pulsante && pulsante->tag() == 1; }

TTabXForm::TSegnalibro segnalibroCorrente(plat::Dataset& ds)
{
    TTabXForm::TSegnalibro s;
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return s;
    s.Riga = ds.bookmark();
    if (ds.fieldCount() > 0) s.Chiave = ds.field(0)->value();
    return s;
}

// The row of the bookmark in the open dataset: the same row while the
// dataset stayed open, else the row with the same key; a row that no longer
// exists is ignored.
void vaiAlSegnalibro(plat::Dataset& ds, const TTabXForm::TSegnalibro& s)
{
    if (!ds.active()) return;
    if (s.Riga != 0 && ds.bookmarkValid(s.Riga)) {
        ds.gotoBookmark(s.Riga);
        return;
    }
    if (!s.Chiave.isNull() && s.Chiave.isValid() && ds.fieldCount() > 0)
        ds.locate(ds.field(0)->fieldName(), s.Chiave);
}

void ricominciaTransazione(plat::Transaction* tr)
{
    if (!tr) return;
    if (tr->inTransaction()) tr->rollback();
    tr->start();
}

void esegui(plat::Dataset& ds, const QString& sql, const QVariant& valore = QVariant())
{
    plat::Statement s(&databaseRichiesto(ds), transazioneDi(ds));
    s.setSql(sql);
    if (valore.isValid()) s.setParam(QStringLiteral("VALORE"), valore);
    s.execQuery();
    s.close();
}

bool conferma(const QString& testo, TPredefinito predefinito = TPredefinito::Si)
{
    return plat::messageDlg(testo, plat::MsgType::Confirmation, plat::mbYesNo, BottonePredefinito(predefinito)) == plat::mrYes;
}

} // namespace

// ---------------------------------------------------------------- generators

bool TTabXForm::CheckGeneratore(plat::Dataset& dataSet, const QString& generatore)
{
    if (!isPlainIdentifier(generatore)) return false;
    plat::Statement q(&databaseRichiesto(dataSet), transazioneDi(dataSet));
    q.setSql(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME"));
    q.setParam(QStringLiteral("NOME"), generatore.toUpper());
    q.execQuery();
    return !q.eof();
}

bool TTabXForm::CreaGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                               plat::SpeedButton* pulsante, const QString& generatore)
{
    try {
        esegui(dataSet, QStringLiteral("CREATE GENERATOR ") + checkedIdentifier(generatore));
        ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
        return true;
    } catch (...) {
        return false;
    }
}

bool TTabXForm::SetGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                              plat::SpeedButton* pulsante, const QString& generatore, qint64 valore)
{
    bool ok = false;
    try {
        esegui(dataSet, QStringLiteral("SET GENERATOR ") + checkedIdentifier(generatore) + QStringLiteral(" TO ") +
                            QString::number(valore));
        ok = true;
    } catch (...) {
        ok = false;
    }
    try {
        ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    } catch (...) {
    }
    return ok;
}

// ---------------------------------------------------------------- editing protocol

void TTabXForm::ChiudiTransazione(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                  plat::SpeedButton* pulsante)
{
    plat::Transaction* tr = transazioneDi(dataSet);
    if (dataSet.active()) {
        if (dataSet.isEditing()) dataSet.post();
        bookmark = segnalibroCorrente(dataSet);
        if (tr && tr->inTransaction()) tr->commit();
        conBookmark = true;
    } else {
        if (tr && tr->inTransaction()) tr->commit();
        conBookmark = false;
    }
    segnaPulito(*this, pulsante);
}

void TTabXForm::AggiornaTabella(plat::Dataset& dataSet, const TSegnalibro& bookmark, bool tornaAlBookmark)
{
    if (plat::Query* q = comeQuery(dataSet)) {
        q->close();
        ricominciaTransazione(transazioneDi(dataSet));
        q->open();
    } else {
        // A memory table holds its rows only while open: it is not closed,
        // a pending edit is dropped.
        if (dataSet.isEditing()) dataSet.cancel();
        if (!dataSet.active()) dataSet.open();
    }
    if (tornaAlBookmark) {
        try {
            vaiAlSegnalibro(dataSet, bookmark);
        } catch (const std::exception&) {
        }
    }
}

void TTabXForm::ChiudiTransEAggiorna(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                     plat::SpeedButton* pulsante)
{
    ChiudiTransazione(dataSet, bookmark, conBookmark, pulsante);
    AggiornaTabella(dataSet, bookmark, conBookmark);
}

void TTabXForm::EventoBeforeEditDataSet(plat::Dataset& dataSet, plat::SpeedButton* pulsante, const QString& tabella)
{
    try {
        plat::Database* db = databaseDi(dataSet);
        if (!db || !db->defaultTransaction) throw plat::DbError(QStringLiteral("Il dataset non appartiene a un archivio"));
        const QString colonna = colonnaChiave(dataSet);
        const QVariant chiave = dataSet.field(0)->value();
        // Setting the key to itself takes the row's lock without changing it;
        // the company archive's transactions do not wait, so a row held by
        // another user fails at once.
        plat::Statement s(db, db->defaultTransaction);
        s.setSql(QStringLiteral("UPDATE ") + checkedIdentifier(tabella) + QStringLiteral(" SET ") + colonna +
                 QStringLiteral(" = :VALORE WHERE ") + colonna + QStringLiteral(" = :CHIAVE"));
        s.setParam(QStringLiteral("VALORE"), chiave);
        s.setParam(QStringLiteral("CHIAVE"), chiave);
        s.execQuery();
        s.close();
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Attenzione: altri utenti stanno lavorando su questo record. Provare ad aggiornare "
                                        "la griglia. Nel caso in cui questo messaggio riapparisse, provare ad editare il "
                                        "record in un secondo momento."),
                         plat::MsgType::Warning, plat::mbOK);
        throw plat::Abort{};
    }
    segnaInSospeso(*this, pulsante);
}

void TTabXForm::NuovoIntSuLast(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                               plat::SpeedButton* pulsante)
{
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    dataSet.last();
    const qint64 ultimo = dataSet.isEmpty() ? 0 : dataSet.field(0)->asInt64();
    dataSet.append();
    dataSet.field(0)->setValue(ultimo + 1);
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
}

void TTabXForm::NuovoIntSuMax(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                              plat::SpeedButton* pulsante, const QString& tabella)
{
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    qint64 massimo = 0;
    {
        plat::Statement q(&databaseRichiesto(dataSet), transazioneDi(dataSet));
        q.setSql(QStringLiteral("SELECT MAX(") + colonnaChiave(dataSet) + QStringLiteral(") FROM ") +
                 checkedIdentifier(tabella));
        q.execQuery();
        if (!q.eof() && !q.field(0).isNull()) massimo = q.field(0).asInt64();
    }
    dataSet.append();
    dataSet.field(0)->setValue(massimo + 1);
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
}

void TTabXForm::NuovoIntSuGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                     plat::SpeedButton* pulsante, const QString&, const QString& generatore)
{
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    const qint64 valore = ProssimoValoreGeneratore(databaseRichiesto(dataSet), *transazioneDi(dataSet), generatore);
    dataSet.append();
    dataSet.field(0)->setValue(valore);
    dataSet.post();
    segnaInSospeso(*this, pulsante);
}

void TTabXForm::NuovoIntSuGenSQL(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                 plat::SpeedButton* pulsante, const QString& tabella, const QString& generatore)
{
    conBookmark = false;
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    const qint64 valore = ProssimoValoreGeneratore(databaseRichiesto(dataSet), *transazioneDi(dataSet), generatore);
    esegui(dataSet,
           QStringLiteral("INSERT INTO ") + checkedIdentifier(tabella) + QStringLiteral(" (") + colonnaChiave(dataSet) +
               QStringLiteral(") VALUES (:VALORE)"),
           valore);
    conBookmark = false;
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    dataSet.first();
}

void TTabXForm::Annulla(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante)
{
    if (!inSospeso(pulsante)) return;
    if (!conferma(QStringLiteral("Conferma l'annullamento delle modifiche apportate?"), TPredefinito::No)) return;
    segnaPulito(*this, pulsante);
    AggiornaTabella(dataSet, bookmark, conBookmark);
}

void TTabXForm::Chiudi(plat::Dataset& dataSet, TSegnalibro&, bool&, plat::SpeedButton* pulsante)
{
    if (!inSospeso(pulsante)) return;
    if (conferma(QStringLiteral("Salvare le modifiche apportate?"))) return;
    plat::Transaction* tr = transazionePredefinita(dataSet);
    if (tr && tr->inTransaction()) ricominciaTransazione(tr);
}

void TTabXForm::AggiornamentoDaPulsante(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                        plat::SpeedButton* pulsante)
{
    if (inSospeso(pulsante)) {
        if (conferma(QStringLiteral("Attenzione: sono state fatte delle modifiche che non sono state ancora salvate. Prima "
                                    "di aggiornare la griglia si desidera salvare gli aggiornamenti?"))) {
            if (dataSet.isEditing()) dataSet.post();
            segnaPulito(*this, pulsante);
        } else {
            if (dataSet.isEditing()) dataSet.cancel();
            ricominciaTransazione(transazionePredefinita(dataSet));
        }
    }
    ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
}

bool TTabXForm::Elimina(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante)
{
    const TSegnalibro prima = segnalibroCorrente(dataSet);
    AggiornaTabella(dataSet, prima, true);
    if (dataSet.isEmpty()) {
        plat::messageDlg(QStringLiteral("La tabella è vuota"), plat::MsgType::Information, plat::mbOK);
        return false;
    }
    if (!conferma(QStringLiteral("Conferma la cacellazione del record?"), TPredefinito::No)) return false;
    if (prima.Chiave.isNull() || !prima.Chiave.isValid() ||
        !dataSet.locate(dataSet.field(0)->fieldName(), prima.Chiave)) {
        plat::messageDlg(QStringLiteral("Questo record è già stato cancellato da un altro utente in un'altra sessione di "
                                        "lavoro"),
                         plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    try {
        dataSet.remove();
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Impossibile cancellare questo record, altri utenti stanno lavorando su questo "
                                        "record."),
                         plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    ChiudiTransazione(dataSet, bookmark, conBookmark, pulsante);
    AggiornaTabella(dataSet, prima, true);
    return true;
}

void TTabXForm::Azzera(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                       const QString& tabella)
{
    if (!conferma(QStringLiteral("Confermare l'azzeramento della tabella?"), TPredefinito::No)) return;
    try {
        AggiornaTabella(dataSet, bookmark, false);
        if (comeQuery(dataSet)) {
            esegui(dataSet, QStringLiteral("DELETE FROM ") + checkedIdentifier(tabella));
        } else if (auto* tabellaMem = dynamic_cast<plat::MemTable*>(&dataSet)) {
            tabellaMem->emptyTable();
        }
        ChiudiTransEAggiorna(dataSet, bookmark, conBookmark, pulsante);
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Impossibile azzerare la tabella!"), plat::MsgType::Error, plat::mbOK);
    }
}

// ---------------------------------------------------------------- printing

void TTabXForm::LanciaStampaConDll(const QString& titoloStampa, const QString& nomeReport, plat::Dataset& dataSet)
{
    SetV(QStringLiteral("TitoloStampa"), titoloStampa);
    SetV(QStringLiteral("NomeReport"), nomeReport);
    // The library stays loaded until the exception of a failed call has been
    // handled: its destructor may live in the library.
    plat::SiblingLibrary kwel;
    try {
        // Without the report library there is nothing to print with.
        if (!kwel.load(QStringLiteral("Kwel.dll"))) return;
        TTabXForm* slot = this;
        if (plat::Query* q = comeQuery(dataSet)) {
            if (auto fn = kwel.function<TShowKwel11FormD>("ShowKwel11FormD")) fn(q, &slot);
        } else {
            if (auto fn = kwel.function<TShowKwel11MemFormD>("ShowKwel11MemFormD")) fn(&dataSet, &slot);
        }
        kwel.unload();
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore nell'accesso alla DLL Kwel delle stampe"), plat::MsgType::Error, plat::mbOK);
    }
}

} // namespace warf
