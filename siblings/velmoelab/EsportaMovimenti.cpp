// The library's stock functions: unloads and loads of notes, receipts and
// invoices (or their cancellation when the document is already moved), the
// pre-movements of a document, and the windows of later work, which only
// record their call for now. Each answers 1 for True and 0 for False.
#include <cstdint>

#include <QVariant>

#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "siblings/standin/ChiamataSimulata.h"
#include "siblings/velmoelab/ContestoVelmo.h"

namespace {

// Whether the header is moved: SCARICATO neither empty nor 0. It only
// chooses between unload and cancellation: the operation itself reads the
// header again with a lock on its own transaction, so that two users
// pressing at once move the document once (the second finds it done).
bool movimentato(warf::TDataModuleVelmoElab& m, const QString& tabella, qint64 id)
{
    warf::TTabXForm& ctx = *m.Contesto();
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
    st.setSql(QStringLiteral("SELECT SCARICATO FROM ") + tabella + QStringLiteral(" WHERE ID = :ID"));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    const QString s = st.eof() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return !(s.isEmpty() || s == QLatin1String("0"));
}

using Operazione = bool (warf::TDataModuleVelmoElab::*)(const QString&);

int32_t anteMovimento(int32_t utente, int32_t id, const char* tabella, const char* cosa, Operazione data,
                      Operazione movimenta, Operazione annulla)
{
    return velmoelab::ConContestoVelmo(utente, QString::fromLatin1(cosa), 0, [&](warf::TDataModuleVelmoElab& m) {
        const QString testo = QString::number(id);
        if (!movimentato(m, QString::fromLatin1(tabella), id)) {
            if (!(m.*data)(testo)) return 0;
            return (m.*movimenta)(testo) ? 1 : 0;
        }
        return (m.*annulla)(testo) ? 1 : 0;
    });
}

void registra(const void* funzione, const char* nome, const QStringList& argomenti)
{
    try {
        siblings::ChiamataSimulata(funzione, QStringLiteral("VelmoElab"), QString::fromLatin1(nome), argomenti);
    } catch (...) {
        // Nothing leaves the library.
    }
}

} // namespace

VELMO_ESPORTA int32_t AnteScaricaArticoliDDTC(int32_t utente, int32_t idDDT, int32_t interattivo)
{
    (void)interattivo;
    return anteMovimento(utente, idDDT, "DDT", "durante lo scarico di magazzino",
                         &warf::TDataModuleVelmoElab::CheckDataPartenzaDDT,
                         &warf::TDataModuleVelmoElab::ScaricaArticoliDDTCV2,
                         &warf::TDataModuleVelmoElab::AnnullaScaricaArticoliDDTCV2);
}

VELMO_ESPORTA int32_t AnteScaricaArticoliFattC(int32_t utente, int32_t idFattura, int32_t interattivo)
{
    (void)interattivo;
    return anteMovimento(utente, idFattura, "FATTURE", "durante lo scarico di magazzino",
                         &warf::TDataModuleVelmoElab::CheckDataPartenzaFT,
                         &warf::TDataModuleVelmoElab::ScaricaArticoliFATTCV2,
                         &warf::TDataModuleVelmoElab::AnnullaScaricaArticoliFATTCV2);
}

VELMO_ESPORTA int32_t AnteCaricaArticoliFattF(int32_t utente, int32_t idFatturaCar, int32_t interattivo)
{
    (void)interattivo;
    return anteMovimento(utente, idFatturaCar, "FATTURECAR", "durante il carico di magazzino",
                         &warf::TDataModuleVelmoElab::CheckDataArrivoFTCar,
                         &warf::TDataModuleVelmoElab::ScaricaArticoliFATTFV2,
                         &warf::TDataModuleVelmoElab::AnnullaScaricaArticoliFATTFV2);
}

namespace velmoelab {
// The load of an incoming note with its serials (EsportaImpegni.cpp).
int32_t AnteCaricoConSeriali(int32_t utente, int32_t idDDTCar);
}

VELMO_ESPORTA int32_t AnteCaricaArticoliDDTF(int32_t utente, int32_t idDDTCar, int32_t interattivo)
{
    (void)interattivo;
    return velmoelab::AnteCaricoConSeriali(utente, idDDTCar);
}

VELMO_ESPORTA int32_t AnteScaricaArticoliCorrisp(int32_t utente, int32_t idCorrisp, int32_t interattivo)
{
    (void)interattivo;
    return anteMovimento(utente, idCorrisp, "CORRISP", "durante lo scarico di magazzino",
                         &warf::TDataModuleVelmoElab::CheckDataPartenzaCorr,
                         &warf::TDataModuleVelmoElab::ScaricaArticoliCorrispV2,
                         &warf::TDataModuleVelmoElab::AnnullaScaricaArticoliCorrispV2);
}

// The pre-movements of the document made anew: the old set removed first,
// so that a second call never doubles it.
VELMO_ESPORTA int32_t PreMovElabDoc(int32_t utente, const char* tipo, int32_t idDoc)
{
    const QString tabella = QString::fromUtf8(tipo ? tipo : "");
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("durante il precarico - prescarico di magazzino"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           const QString id = QString::number(idDoc);
                                           if (!m.AzzeraPreMovElabV2(tabella, id)) return 0;
                                           return m.CreaPreMovElabV2(tabella, id) ? 1 : 0;
                                       });
}

VELMO_ESPORTA int32_t CheckCaricoAnaSerMagDDTCar(int32_t utente, int32_t idDDTCar)
{
    return velmoelab::ConContestoVelmo(utente, QStringLiteral("nel controllo dei seriali caricati"), 0,
                                       [&](warf::TDataModuleVelmoElab& m) {
                                           return m.CheckCaricoAnaSerMagDDTCar(QString::number(idDDTCar)) ? 1 : 0;
                                       });
}

// Windows and operations of later work: the call is recorded and shown.
// (AzzeraRigDdtRifOrd lives with the order-row functions, EsportaRiporto.cpp; the
// previews of the parties with pending orders in AnteprimaCliFor.cpp.)
// The pending-orders preview of a note: a window of later work, so the
// call is recorded and the buffer answers "0", nothing more to show (the
// editor calls again while it reads "1").
#define VELMO_ORDINI_SOSPESI(nome)                                                                                    \
    VELMO_ESPORTA int32_t nome(int32_t utente, int32_t id, char* buffer)                                              \
    {                                                                                                                 \
        registra(reinterpret_cast<const void*>(&nome), #nome, {QString::number(utente), QString::number(id)});        \
        if (buffer) {                                                                                                 \
            buffer[0] = '0';                                                                                          \
            buffer[1] = '\0';                                                                                         \
        }                                                                                                             \
        return 0;                                                                                                     \
    }

VELMO_ORDINI_SOSPESI(AnteOrdiniSospesoDDTC)
VELMO_ORDINI_SOSPESI(AnteOrdiniSospesoDDTF)
// The quantity change of a note row in step with its order: the note's ID
// and the row's number come as texts.
VELMO_ESPORTA void ShowModQEvasaDDTForm(int32_t utente, const char* id, const char* nriga)
{
    registra(reinterpret_cast<const void*>(&ShowModQEvasaDDTForm), "ShowModQEvasaDDTForm",
             {QString::number(utente), QString::fromUtf8(id ? id : ""), QString::fromUtf8(nriga ? nriga : "")});
}
