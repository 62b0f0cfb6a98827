// Commitment of customer orders to stock through the processing library,
// the quick simulation of its own lines with the log of its openings, and
// the automatic commitments of a line.
#include <QComboBox>
#include <QCheckBox>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioniTenute.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

using FnImpegno = int32_t (*)(int32_t, int32_t, int32_t);

QString testo(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

const QString kFallitoLog = QStringLiteral("Fallito aggiornamento log aperture simula rapido\r");
const QString kSessioneAperta = QStringLiteral("La finestra risulta essere aperta in un'altra sessione");

// Firebird's codes of a duplicate in a unique index.
bool duplicato(const plat::DbError& e) { return e.gdsCode() == 335544665L || e.gdsCode() == 335544349L; }

} // namespace

QString TOrdCForm::campoOrdine(const QString& id, const char* colonna)
{
    // The column of the order as the main transaction sees it; a null is
    // an empty text.
    plat::Statement st(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
    Contesto()->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(st, QStringLiteral("SELECT ") + QString::fromLatin1(colonna) + QStringLiteral(" FROM ORDC WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    st.execQuery();
    const QString v = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString();
    st.close();
    return v;
}

// ---------------------------------------------------------------- the library's calls

namespace {

// One commitment call: the list reopened on the order only once the
// function returned (a call that raised leaves the list as it was, with
// the library's message). The window holds the library from its first
// commitment to its end: the next commitment finds the library's context,
// attachment and statements as the last one left them.
void chiamaImpegno(TOrdCForm& f, const char* funzione, int terzo)
{
    if (f.ListaVuota()) return;
    f.IdOrdC = f.IdListaCorrente();
    const int utente = f.Contesto()->GetNumUser();
    const int id = int(f.IdOrdC.toLongLong());
    bool tornata = false;
    ChiamaVelmoElab(f, funzione, QStringLiteral("l'impegno di magazzino"), [&](void* p) {
        reinterpret_cast<FnImpegno>(p)(utente, id, terzo);
        tornata = true;
    });
    if (tornata) f.AggiornaLista(f.IdOrdC);
}

} // namespace

void TOrdCForm::ImpegnaOrd(bool manuale) { chiamaImpegno(*this, "AnteImpegnoArticoliOrdC", manuale ? 0 : 1); }

void TOrdCForm::ImpegnaOrdLancio(bool flag) { chiamaImpegno(*this, "AnteImpegnoArticoliOrdCLancio", flag ? 1 : 0); }

// ---------------------------------------------------------------- the list button

void TOrdCForm::FrameOrdCEdit1_1ButtonImpegnaMagazzinoClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun ordine selezionato"));
        return;
    }
    const QString id = IdListaCorrente();
    bool simulazione = false;
    QString note;
    try {
        // Kept prepared by the window: read at every press, as committed
        // then, on the attachment's read transaction (open since the
        // window's opening): the press starts no snapshot for it.
        const QString sql = QStringLiteral("SELECT L.TIPOORDINE, O.NOTE FROM ORDC O LEFT JOIN LINEE L ON L.NOME = O.LINEA "
                                           "WHERE O.ID = :ID");
        plat::Statement& st =
            IstruzioneTenuta(*this, Contesto()->IBDatabase1, Contesto()->IBDatabase1.readTransaction(), sql);
        ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), id.toLongLong()}});
        st.execQuery();
        if (!st.eof()) {
            simulazione = !st.field(0).isNull() && st.field(0).asString().trimmed() == QLatin1String("1");
            note = st.field(1).isNull() ? QString() : st.field(1).asString();
        }
        st.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }

    if (simulazione) {
        if (!VerificaSessioneSimulaRapido()) {
            Avviso(kSessioneAperta);
            return;
        }
        if (!ApriLogSimulaRapido(id)) return;
        try {
            TRichiestaApertura r;
            r.SlotContesto = ModuloDocumenti()->SlotContesto;
            r.Padre = this;
            r.Codice = id;
            ApriFinestra(FinestreOrdC::SimulaOrdineRapido(), r);
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        } catch (...) {
            Errore(QStringLiteral("Errore interno"));
        }
        ChiudiLogSimulaRapido();
        AggiornaLista(id);
        return;
    }
    if (note.contains(QStringLiteral("<ANNULLATO STOCK>"))) {
        plat::showMessage(QStringLiteral("Non è possibile impegnare l'ordine"), this);
        return;
    }
    ImpegnaOrd(true);
}

bool TOrdCForm::VerificaSessioneSimulaRapido()
{
    try {
        TransazioneLettura tr(&Contesto()->IBDatabase1);
        plat::Statement st(&Contesto()->IBDatabase1, tr.get());
        st.setSql(QStringLiteral("SELECT\n  COUNT(*) AS TOT\nFROM\n  LOGSIMULAIMPEGNORAPIDO\nWHERE\n  DATAORACHIUSURA IS NULL"));
        st.execQuery();
        const qint64 aperte = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        return aperte == 0;
    } catch (const std::exception& e) {
        Errore(kFallitoLog + testo(e));
        return false;
    }
}

bool TOrdCForm::ApriLogSimulaRapido(const QString& idOrdine)
{
    IdLogSimulaRapido = 0;
    plat::Transaction tr(&Contesto()->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    FineTransazione fine(tr);
    try {
        tr.start();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        // The count and the insert in one transaction; the unique index on
        // APERTA refuses a second open row also when another user's insert
        // is not committed yet (a no-wait conflict).
        st.setSql(QStringLiteral("SELECT COUNT(*) FROM LOGSIMULAIMPEGNORAPIDO WHERE DATAORACHIUSURA IS NULL"));
        st.execQuery();
        const qint64 aperte = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        if (aperte > 0) {
            Avviso(kSessioneAperta);
            return false;
        }
        ImpostaIstruzione(st,
                          QStringLiteral("INSERT INTO LOGSIMULAIMPEGNORAPIDO(\nID,\nOPERATORE,\nIDORDINE,\nDATAORAAPERTURA,\n"
                                         "APERTA\n)\nVALUES(\nGEN_ID(IDLOGSIMULAIMPEGNORAPIDOCOUNT,1),\n:OPERATORE,\n:IDORDINE,\n"
                                         "CURRENT_TIMESTAMP,\n1\n)\nRETURNING\n  ID"),
                          {{QStringLiteral("OPERATORE"), Contesto()->GetNumUser()},
                           {QStringLiteral("IDORDINE"), idOrdine.toLongLong()}});
        st.execQuery();
        const qint64 nuovo = st.eof() ? 0 : st.field(0).asInt64();
        st.close();
        tr.commit();
        IdLogSimulaRapido = nuovo;
        return true;
    } catch (const plat::DbError& e) {
        if (e.isLockConflict() || duplicato(e))
            Avviso(kSessioneAperta);
        else
            Errore(kFallitoLog + e.text());
    } catch (const std::exception& e) {
        Errore(kFallitoLog + testo(e));
    }
    return false;
}

void TOrdCForm::ChiudiLogSimulaRapido()
{
    if (IdLogSimulaRapido == 0) return;
    plat::Transaction tr(&Contesto()->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    FineTransazione fine(tr);
    try {
        tr.start();
        plat::Statement st(&Contesto()->IBDatabase1, &tr);
        ImpostaIstruzione(st,
                          QStringLiteral("UPDATE LOGSIMULAIMPEGNORAPIDO SET\nDATAORACHIUSURA=CURRENT_TIMESTAMP,\nAPERTA=NULL\n"
                                         "WHERE\n  ID=:ID"),
                          {{QStringLiteral("ID"), IdLogSimulaRapido}});
        st.execQuery();
        tr.commit();
        IdLogSimulaRapido = 0;
    } catch (const std::exception& e) {
        Errore(kFallitoLog + testo(e));
    }
}

// ---------------------------------------------------------------- automatic commitments

void TOrdCForm::ImpegnoPrimaDiStampa(bool visualizza)
{
    if (!(visualizza ? ImpegnaSuVisualizza() : ImpegnaSuStampa()) || ListaVuota()) return;
    // A fresh look, so that an order another user committed meanwhile is
    // not handed to the library again.
    AggiornaLista();
    if (ListaVuota() || FrameOrdCEdit1_1->CheckScaricato->isChecked()) return;
    ImpegnaOrd(false);
}

bool TOrdCForm::ImpegnoUscitaTesto()
{
    // The list has just been reloaded on the order by the closing.
    if (!ImpegnaSuUscitaTesto() || IdOrdC.isEmpty()) return true;
    try {
        const QString s = campoOrdine(IdOrdC, "SCARICATO").trimmed();
        if (!(s.isEmpty() || s == QLatin1String("0"))) return true;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return true;
    }
    if (IdListaCorrente() != IdOrdC && !Posiziona(IdOrdC.toLongLong())) return true;
    ImpegnaOrd(false);
    return true;
}

} // namespace warf
