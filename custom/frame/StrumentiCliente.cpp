/*
 * Opens the customer tools and gives their windows a shared way to run work. An exported function
 * passes a window class to ApriStrumentoCliente, which looks up its row in the table and hands the
 * opening one callback for the data module and one for the window. The row then drives the
 * window's icon, title and position codes. Occupato wraps a run: it disables the registered
 * commands, takes a mark in the archive, renews the main transaction and only then calls the work.
 * The mark's id is the row's place in the table, so the order of the rows matters beyond display.
 */
#include "custom/frame/StrumentiCliente.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdint>
#include <stdexcept>

#include "custom/data/SchemaStrumenti.h"
#include "custom/import/ImportRete.h"
#include "custom/kelv/FormImportAnamagZur.h"
#include "custom/kelv/FormImportaClassKELV.h"
#include "custom/import/ImpCliZurForm.h"
#include "custom/seasons/AnnullaOrdineForm.h"
#include "custom/seasons/CambioFinestraBexoniForm.h"
#include "custom/seasons/GestioneFinestreZurForm.h"
#include "custom/serials/InventarioKelvForm.h"
#include "custom/serials/SistemazioneBarCodeForm.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

// C linkage keeps the plain function name in the library, so the host can find it by that name;
// default visibility exports it even when the rest is built hidden.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

// The frame alone, for a tool whose own page is not there yet: its title,
// icon and position, and "Chiudi".
TFinestraModulo* soloCornice(TDataModuleBase** slot, const TStrumentoCliente& s)
{
    // Made without a parent, so the caller takes the window over. The two stretches push the
    // button to the bottom right corner.
    auto* f = new TFinestraStrumento(slot, s);
    auto* v = new QVBoxLayout(f);
    v->addStretch(1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), f);
    chiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    barra->addWidget(chiudi);
    v->addLayout(barra);
    QObject::connect(chiudi, &QPushButton::clicked, f, [f] { f->close(); });
    f->resize(480, 200);
    return f;
}

} // namespace

// Built on the first call and never changed, so references to its rows stay valid: windows keep
// one in Strumento and the opening's callbacks capture one. Add new rows at the end, because
// IdMarcaStrumento numbers them by position and programs with different orders would mark the same
// tool under different ids.
const std::vector<TStrumentoCliente>& StrumentiCliente()
{
    using M = ModuloStrumento;
    using I = IconaStrumento;
    static const std::vector<TStrumentoCliente> t{
        {"ShowImpCliZurFormX", "TImpCliZurForm", M::Warf, "Import clienti Bexoni", false, I::Finestra, 49, CreaImpCliZurForm},
        {"ShowImpClassZonaAgeFormX", "TImpClassZonaAgeForm", M::Warf, "Import classificazioni zone agenti", false, I::Finestra, 49,
         CreaImportRete},
        {"ShowImpZoneFormX", "TImpZoneForm", M::Warf, "Import zone", false, I::Finestra, 49, CreaImportRete},
        {"ShowImpAgentiFormX", "TImpAgentiForm", M::Warf, "Import agenti", false, I::Finestra, 49, CreaImportRete},
        {"ShowGestioneFinestreZurFormX", "TGestioneFinestreZurForm", M::Warf, "Gestione finestre", false, I::Finestra, 125,
         CreaGestioneFinestreZurForm},
        {"ShowAnnullaOrdineBexoniFormX", "TAnnullaOdineBexoniForm", M::Warf, "Annulla ordine Bexoni", false, I::Finestra, 146,
         CreaAnnullaOrdineBexoni},
        {"ShowAnnullaOrdineZurStoreFormX", "TAnnullaOdineBexoniStoreForm", M::Warf, "Annulla ordine Bexoni", false, I::Finestra, 159,
         CreaAnnullaOrdineBexoniStore},
        {"ShowCambioFinestraZurFormX", "TCambioFinestraBexoniForm", M::Warf, "Cambio finestra Bexoni", false, I::Finestra, 161,
         CreaCambioFinestraBexoni},
        {"ShowImportAnamagZurFormX", "TFormImportAnamagZur", M::Lert, "Importazione anamag", false, I::Apertura, 0,
         CreaFormImportAnamagZur},
        {"ShowImportaClassKELVX", "TFormImportaClassKELV", M::Lert, "Importazione dati", false, I::Apertura, 0,
         CreaFormImportaClassKELV},
        {"ShowInventarioKELVFormX", "TInventarioKelvForm", M::Warf, "Inventario Bexoni", false, I::Finestra, 75,
         CreaInventarioKelvForm},
        {"ShowSistBarCodeKELVFormX", "TSistemazioneBarCodeKELVForm", M::Warf, "Sistemazione barcode su ordini ", true, I::Nessuna, 0,
         CreaSistemazioneBarCodeKELV},
    };
    return t;
}

// The comparison is exact, case included. Renaming a class in the table without changing its
// export below makes that export's opening throw.
const TStrumentoCliente& StrumentoCliente(const QString& classe)
{
    for (const TStrumentoCliente& s : StrumentiCliente())
        if (classe == QLatin1String(s.classe)) return s;
    throw std::out_of_range("strumento sconosciuto");
}

int ApriStrumentoCliente(const QString& classe, int utente, int idFinestra)
{
    // Looked up before anything is opened, so an unknown class leaves no data module or window
    // behind.
    const TStrumentoCliente& s = StrumentoCliente(classe);
    RegistraManutenzioneStrumenti();
    AperturaFinestra a;
    // True only for rows marked Apertura; a Finestra row gets its icon in Inizializzazione
    // instead.
    a.iconaModulo = s.icona == IconaStrumento::Apertura;
    // Capturing the row by reference is sound because it lives in the static table, not in this
    // call.
    a.creaDataModule = [&s](TTabXForm** slot) -> TDataModuleBase* {
        if (s.modulo == ModuloStrumento::Lert) return new TDataModuleLert(slot);
        return new TDataModuleWarf(slot);
    };
    a.creaFinestra = [&s](TDataModuleBase** slot) -> TFinestraModulo* { return (s.crea ? s.crea : soloCornice)(slot, s); };
    return EseguiApertura(utente, idFinestra, a);
}

TFinestraStrumento::TFinestraStrumento(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent), Strumento(strumento)
{
    setObjectName(QString::fromLatin1(strumento.classe));
    Inizializzazione();
}

void TFinestraStrumento::Inizializzazione()
{
    TTabXForm* ctx = Contesto();
    // Without a context there is no program folder to search, so the icon is skipped; a missing
    // icon file is passed over silently too.
    if (Strumento.icona == IconaStrumento::Finestra && ctx) {
        const QString icona = ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO");
        if (QFileInfo::exists(icona)) setIconFile(icona);
    }
    const QString titolo = QString::fromUtf8(Strumento.titolo);
    // The company is joined with no separator, so the space has to come from the table:
    // "Sistemazione barcode su ordini " ends with one for this reason.
    if (Strumento.soloDitta)
        setCaption(titolo + (ctx ? ctx->Ditta : QString()));
    else
        ImpostaTitolo(titolo);
    // The four imports with situation 49 carry the same pair, 200 and 49, so these codes do not
    // tell their positions apart.
    CodiceProgetto = kProgettoStrumenti;
    CodiceSituazione = Strumento.situazione;
}

// Both accessors need a context; unlike Inizializzazione they do not check for a missing one.
plat::Transaction& TFinestraStrumento::Transazione() { return Contesto()->IBTransaction1; }
plat::Database& TFinestraStrumento::Archivio() { return Contesto()->IBDatabase1; }

void TFinestraStrumento::Occupato(const std::function<void()>& lavoro)
{
    // A call made while a run goes on, for example from an event handled during the work, is
    // dropped without a message.
    if (inCorso_) return;
    std::vector<std::pair<QWidget*, bool>> stati;
    // The former state is kept for each command, so one that was already disabled before the run
    // is not enabled by its end.
    for (QWidget* w : occupabili_) {
        stati.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    inCorso_ = true;
    // Restores the commands on every way out: the early returns, the normal end and an exception
    // from the work. It is declared before marca, so it is destroyed after it and the window
    // becomes usable only once the mark object is gone.
    struct Fine {
        TFinestraStrumento* f;
        std::vector<std::pair<QWidget*, bool>>& stati;
        ~Fine()
        {
            f->inCorso_ = false;
            for (auto& [w, abilitato] : stati) w->setEnabled(abilitato);
        }
    } fine{this, stati};
    // One run of a tool at a time in the archive: a second user (or a
    // second window) is told and runs nothing until the first has ended.
    TMarcaInCorso marca(Archivio(), kMarcaStrumento, IdMarcaStrumento(Strumento), Contesto()->GetNumUser());
    try {
        if (marca.Prendi(QString::fromUtf8(Strumento.titolo)) == TMarcaInCorso::TEsito::Occupata) {
            Avviso(TestoStrumentoOccupato());
            return;
        }
    } catch (const plat::DbError& e) {
        Errore(QStringLiteral("Impossibile avviare l'elaborazione:\r") + e.text());
        return;
    }
    // A run reads what other users committed up to its start.
    Transazione().restart();
    // The transaction was renewed after the mark was taken. The other way round, its snapshot
    // could miss what the previous holder committed just before releasing the mark.
    lavoro();
    marca.Rilascia();
}

// The place in the table counted from 1: TImpZoneForm, in the third row, gives 3. Names are
// compared by content, so a copy of a row gives the same id; 0 means no row matched.
qint64 IdMarcaStrumento(const TStrumentoCliente& s)
{
    const auto& tutti = StrumentiCliente();
    for (size_t i = 0; i < tutti.size(); ++i)
        if (QLatin1String(tutti[i].classe) == QLatin1String(s.classe)) return qint64(i) + 1;
    return 0;
}

QString TestoStrumentoOccupato()
{
    return QStringLiteral("Elaborazione già in corso da parte di un altro utente: riprovare quando sarà terminata");
}

// Called from error handlers such as the one in sincronizza, so a failing rollback must not raise
// a second database error: the transaction is then ended by force.
void TFinestraStrumento::Annulla()
{
    try {
        if (Transazione().inTransaction()) Transazione().rollbackRetaining();
    } catch (const plat::DbError&) {
        Transazione().forceEnd();
    }
}

} // namespace warf

// Each export opens its row of the table.
ESPORTA int32_t ShowImpCliZurFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TImpCliZurForm"), u, id); }
ESPORTA int32_t ShowImpClassZonaAgeFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TImpClassZonaAgeForm"), u, id); }
ESPORTA int32_t ShowImpZoneFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TImpZoneForm"), u, id); }
ESPORTA int32_t ShowImpAgentiFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TImpAgentiForm"), u, id); }
ESPORTA int32_t ShowGestioneFinestreZurFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TGestioneFinestreZurForm"), u, id); }
ESPORTA int32_t ShowAnnullaOrdineBexoniFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TAnnullaOdineBexoniForm"), u, id); }
// Has the same title as the export above; the class name picks the other row, with its own creator
// and position code 159 instead of 146.
ESPORTA int32_t ShowAnnullaOrdineZurStoreFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TAnnullaOdineBexoniStoreForm"), u, id); }
ESPORTA int32_t ShowCambioFinestraZurFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TCambioFinestraBexoniForm"), u, id); }
// This row and the next one name the Lert module, so their windows open on a TDataModuleLert.
ESPORTA int32_t ShowImportAnamagZurFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TFormImportAnamagZur"), u, id); }
ESPORTA int32_t ShowImportaClassKELVX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TFormImportaClassKELV"), u, id); }
ESPORTA int32_t ShowInventarioKELVFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TInventarioKelvForm"), u, id); }
ESPORTA int32_t ShowSistBarCodeKELVFormX(int32_t u, int32_t id) { return warf::ApriStrumentoCliente(QStringLiteral("TSistemazioneBarCodeKELVForm"), u, id); }
