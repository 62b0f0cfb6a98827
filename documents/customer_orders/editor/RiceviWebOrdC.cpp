// The list's "Ricevi web" button: orders brought in from outside channels.
// A line that acquires from the agents' order application opens the web
// library's acquisition window (re-acquiring the rows of the current order
// when the user may and the order is free and not yet committed); any other
// line goes by the user's reception mode: the export of the current order
// to the customer's e-commerce database, the shop program, or the timed
// reception started and stopped with the same button.
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <cstdint>

#include "documents/core/lert/DMLert.h"
#include "documents/core/web/RicezioneWeb.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/editor/OrdiniWeb.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kLibreriaWeb = QStringLiteral("VelmoWeb.dll");
const QString kProgrammaShop = QStringLiteral("VelmoShopi.exe");

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString citato(const char* s) { return QLatin1Char('"') + QLatin1String(s) + QLatin1Char('"'); }

// The question when the current order was acquired but may not be
// acquired again; true when the user still wants the acquisition window.
bool ApriComunque(const QString& motivo)
{
    const QString domanda = QStringLiteral("È abilitata la ripetizione dell'acquisisci righe.\r"
                                           "L'ordine corrente risulta essere stato acquisito dall'order, ma ") +
                            motivo + QStringLiteral(": non è possibile effettuare la riacquisizione righe.\r\r"
                                                    "Aprire lo stesso la finestra per altre operazioni?");
    return plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYes | plat::mbNo) == plat::mrYes;
}

// Loads the web library for one call of `funzione` and frees it after; a
// result above 0 is the order the library made: the list is reopened on a
// fresh snapshot and stands on it. False when the function did not run to
// its end (its message shown).
bool ChiamaLibreriaWeb(TOrdCForm& f, const char* funzione, const std::function<int32_t(void*)>& chiamata)
{
    plat::SiblingLibrary lib;
    if (!lib.load(kLibreriaWeb)) {
        Avviso(QStringLiteral("Non trovato il file \"VelmoWeb.dll\""));
        return false;
    }
    void* indirizzo = lib.resolve(funzione);
    if (!indirizzo) {
        lib.unload();
        Avviso(QStringLiteral("Non trovata funzione ") + citato(funzione) + QStringLiteral(" nel file \"VelmoWeb.dll\""));
        return false;
    }
    bool ok = true;
    try {
        const int32_t id = chiamata(indirizzo);
        if (id > 0) {
            f.IdOrdC = QString::number(id);
            f.AggiornaLista(f.IdOrdC);
        }
    } catch (...) {
        ok = false;
    }
    lib.unload();
    if (!ok)
        Avviso(QStringLiteral("Errore interno durante l'esecuzione della funzione ") + citato(funzione) +
               QStringLiteral(" nel file \"VelmoWeb.dll\""));
    return ok;
}

} // namespace

void TOrdCForm::collegaRiceviWeb()
{
    if (QPushButton* b = FrameOrdCEdit1_1->ButtonRiceviWeb)
        connect(b, &QPushButton::clicked, this, guardato(&TOrdCForm::FrameOrdCEdit1_1ButtonRiceviWebClick));
}

void TOrdCForm::FrameOrdCEdit1_1ButtonRiceviWebClick()
{
    if (!ScritturaConsentita()) return;
    const QString linea = FrameOrdCEdit1_1->ComboLinea->currentText().trimmed();
    bool acquisizione = false;
    if (!linea.isEmpty()) {
        TTabXForm* ctx = Contesto();
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT ACQORDINIORDER FROM LINEE WHERE NOME = :NOME"),
                          {{QStringLiteral("NOME"), linea}});
        st.execQuery();
        acquisizione = !st.eof() && !st.field(0).isNull() && st.field(0).asInt64() == 1;
        st.close();
    }
    if (acquisizione)
        AcquisizioneRigheOrder(linea);
    else
        RiceviWebPerModo();
}

void TOrdCForm::AcquisizioneRigheOrder(const QString& linea)
{
    if (!ListaVuota()) {
        IdOrdC = IdListaCorrente();
        if (ModuloDocumenti()->ValoreTabX(QStringLiteral("RipetiAcqRigheOrder"), true).trimmed() == QLatin1String("1")) {
            TTabXForm* ctx = Contesto();
            qint32 acquisizione = 0;
            {
                TransazioneLettura tr(&ctx->IBDatabase1);
                plat::Statement st(&ctx->IBDatabase1, tr.get());
                ImpostaIstruzione(st,
                                  QStringLiteral("SELECT IDSESSIONE FROM PS_ORDINI "
                                                 "WHERE RIF_ID_ACQ = :ID AND RIF_LINEA_ACQ = :LINEA"),
                                  {{QStringLiteral("ID"), IdOrdC.toLongLong()}, {QStringLiteral("LINEA"), linea}});
                st.execQuery();
                if (!st.eof() && !st.field(0).isNull()) acquisizione = qint32(st.field(0).asInt64());
                st.close();
            }
            if (acquisizione != 0) {
                qint64 scaricato = 0;
                {
                    ctx->IBTransaction1.startIfNeeded();
                    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                    ImpostaIstruzione(st, QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = :ID"),
                                      {{QStringLiteral("ID"), IdOrdC.toLongLong()}});
                    st.execQuery();
                    if (!st.eof() && !st.field(0).isNull()) scaricato = st.field(0).asString().trimmed().toLongLong();
                    st.close();
                }
                if (scaricato <= 0) {
                    if (LockOrdC()) {
                        // The lock only proves that nobody is editing the
                        // order: the library rewrites it on its own.
                        try {
                            Transazione2.restart();
                        } catch (const std::exception&) {
                        }
                        RiacquisisciDaOrder(linea, acquisizione);
                        return;
                    }
                    if (!ApriComunque(QStringLiteral("è in uso in un'altra sessione"))) return;
                } else if (!ApriComunque(QStringLiteral("è impegnato in Velmora"))) {
                    return;
                }
            }
        }
    }
    AcquisisciDaOrder(linea);
}

bool TOrdCForm::AcquisisciDaOrder(const QString& linea)
{
    const int32_t utente = Contesto()->GetNumUser();
    const QByteArray l = linea.toUtf8();
    return ChiamaLibreriaWeb(*this, "AcquisisciOrderE", [&](void* p) {
        return reinterpret_cast<int32_t (*)(int32_t, const char*)>(p)(utente, l.constData());
    });
}

bool TOrdCForm::RiacquisisciDaOrder(const QString& linea, qint32 acquisizione)
{
    const int32_t utente = Contesto()->GetNumUser();
    const QByteArray l = linea.toUtf8();
    return ChiamaLibreriaWeb(*this, "RiacquisisciOrderE", [&](void* p) {
        return reinterpret_cast<int32_t (*)(int32_t, int32_t, const char*)>(p)(utente, acquisizione, l.constData());
    });
}

void TOrdCForm::RiceviWebPerModo()
{
    TDataModuleLert* dm = ModuloDocumenti();
    const QString modo = dm->ValoreTabX(QStringLiteral("WEBMODOORDINI"), true).trimmed();
    if (modo == QLatin1String("8")) {
        if (ListaVuota()) {
            Avviso(QStringLiteral("Selezionare un record"));
            return;
        }
        IdOrdC = IdListaCorrente();
        if (apriFinestra(Finestre::EsportaWebLunaro, QString(), IdOrdC)) Informazione(QStringLiteral("Operazione completata"));
        return;
    }
    if (modo == QLatin1String("10")) {
        // The window waits for the program, keeping its repaints; nothing
        // of it may be used meanwhile.
        bool avviato = false;
        {
            setEnabled(false);
            struct Riabilita {
                QWidget* w;
                ~Riabilita() { w->setEnabled(true); }
            } riabilita{this};
            avviato = plat::runProgram(plat::programFolder() + kProgrammaShop, {}).started;
        }
        if (!avviato) Avviso(QStringLiteral("Impossibile avviare VelmoShopi.exe"));
        AggiornaLista();
        return;
    }
    if (!OrdiniWeb) return;
    TPassiRicezioneWeb passi;
    passi.InizioLista = [this] { FrameOrdCEdit1_1->InizioRicezioneWeb(); };
    passi.FineLista = [this] { FrameOrdCEdit1_1->FineRicezioneWeb(); };
    passi.Griglia = GridLista;
    passi.Schede = TabSet;
    passi.Aggiorna = [this] { AggiornaLista(); };
    // The receiver reads the line the list stood on when it was started.
    if (!OrdiniWeb->RicezioneAttiva)
        dm->SettaValoreTabX(QStringLiteral("RiceviWebLinea"), FrameOrdCEdit1_1->ComboLinea->currentText(), true);
    AlternaRicezioneWeb(*OrdiniWeb, passi);
}

} // namespace warf
