/*
 * Builds the stock movements window on top of the shared movements window: a schema names the
 * table, the causals, the saved filter key and the fields, and the shared frames and store code
 * work from it. Construction runs in a fixed order: the shared constructor reads the causals, this
 * one sorts their codes into load and unload lists and hooks the row colouring, and
 * InizializzaMovimenti then wires the frames. The window adds an import of locations from a file
 * and its own rule on who may change movements.
 */
#include "warehouse/windows/movimenti/MovMagForm.h"

#include <QFileDialog>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/movimenti/ImportUbicazioni.h"
#include "warehouse/windows/movimenti/InsMovForm.h"

namespace warf {

// The order of Campi matters: the edit frame takes the first entry as the quantity editor, lays
// the fields out in this order and stops at the first bad value met in it. PREZZO and AGENTE must
// be present, since the edit frame looks both up by name.
TSchemaMovimenti SchemaMovMag()
{
    using C = TCampoMovimento;
    TSchemaMovimenti s;
    s.Tabella = QStringLiteral("MOVMAG");
    s.Generatore = QStringLiteral("IDMOVMAGCOUNTER");
    s.TabellaCausali = QStringLiteral("CAUMAG1");
    s.Titolo = QStringLiteral("Movimenti di magazzino");
    s.ParametroCausale = QStringLiteral("UltimaCausalePerMovimenti");
    s.LunghezzaNomeOperazione = 30;
    s.CopiaConNuovoMovimento = true;
    // The currency code is checked right after the price.
    s.Campi = {
        {QStringLiteral("QUANTITA"), QStringLiteral("Quantità"), C::Decimale, 20},
        {QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), C::Decimale, 20},
        {QStringLiteral("CODICEVALUTA"), QStringLiteral("Cod. Val."), C::Intero, 9},
        {QStringLiteral("CAMBIOADOTTATO"), QStringLiteral("Cambio"), C::Decimale, 20},
        {QStringLiteral("PERCONERI"), QStringLiteral("% Oneri"), C::Decimale, 20},
        {QStringLiteral("PREZZOACQUISTO"), QStringLiteral("Prezzo Acquisto"), C::Decimale, 20},
        {QStringLiteral("AGENTE"), QStringLiteral("Agente"), C::Codice, 10},
        {QStringLiteral("SCONTOAPPLICATO"), QStringLiteral("Sconto"), C::Decimale, 20},
        {QStringLiteral("NUMEROSERIALE"), QStringLiteral("Num. Seriale"), C::Testo, 20},
        {QStringLiteral("SUBMAG"), QStringLiteral("Sub Mag."), C::Testo, 10},
        {QStringLiteral("RIFLINEADOC"), QStringLiteral("Rif. Linea Doc."), C::Codice, 0, true},
        {QStringLiteral("RIFDATADOC"), QStringLiteral("Rif. Data Doc."), C::Data, 0, true},
        {QStringLiteral("RIFNUMDOC"), QStringLiteral("Rif. Num. Doc."), C::Testo, 0, true},
        {QStringLiteral("DATAREGISTRAZIONE"), QStringLiteral("Data Registr."), C::Data, 0, true},
    };
    s.Spunte = {{QStringLiteral("MOVINVALUTA"), QStringLiteral("Mostra movimenti in valuta")},
                {QStringLiteral("DIFETTOSO"), QStringLiteral("Difettoso")}};
    return s;
}

TFrameMovMagEdit1::TFrameMovMagEdit1(const TSchemaMovimenti& schema, QWidget* parent) : TFrameMovimentiEdit1(schema, parent)
{
    setObjectName(QStringLiteral("FrameMovMagEdit1_1"));
    ButtonImportUbicaz = new QPushButton(QStringLiteral("Import &Ubicaz."), this);
    ButtonImportUbicaz->setObjectName(QStringLiteral("ButtonImportUbicaz"));
    ButtonHelpImport = new QPushButton(QStringLiteral("?"), this);
    ButtonHelpImport->setFixedWidth(28);
    auto* riga = new QHBoxLayout;
    riga->addWidget(ButtonImportUbicaz, 1);
    riga->addWidget(ButtonHelpImport);
    // The casts are unchecked and rest on the base frame's layout: a horizontal box whose second
    // item is the vertical column of buttons. The new row goes in before the column's last item.
    auto* colonna = static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(1)->layout());
    colonna->insertLayout(colonna->count() - 1, riga);
    connect(ButtonHelpImport, &QPushButton::clicked, this, [] {
        plat::messageDlg(TestoTracciatoImportUbicazioni(), plat::MsgType::Information, plat::mbOK);
    });
}

void TFrameMovMagEdit1::AbilitaControlli(bool on)
{
    TFrameMovimentiEdit1::AbilitaControlli(on);
    ButtonImportUbicaz->setEnabled(on);
    ButtonHelpImport->setEnabled(on);
}

TFrameMovMagEdit2::TFrameMovMagEdit2(const TSchemaMovimenti& schema, QWidget* parent) : TFrameMovimentiEdit2(schema, parent)
{
    setObjectName(QStringLiteral("FrameMovMagEdit2_1"));
}

TMovMagForm::TMovMagForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraMovimenti(slotDataModule, SchemaMovMag(), parent)
{
    setObjectName(QStringLiteral("TMovMagForm"));
    CodiceSituazione = DM()->SitMovMagForm;
    SituazioneGriglia = DM()->SitGridMovMag;
    // The row colours follow the causals as read at start.
    for (const auto& [codice, c] : Causali) {
        // The causal's effect on the quantity present sorts it: "1" is a load, "-1" an unload.
        // With any other value the code enters neither list and its rows get no colour.
        if (c.MovimentaQPresente == QLatin1String("1")) CausaliCarico << codice;
        else if (c.MovimentaQPresente == QLatin1String("-1")) CausaliScarico << codice;
    }
    FrameMovMagEdit1_1 = new TFrameMovMagEdit1(Schema, this);
    FrameMovMagEdit2_1 = new TFrameMovMagEdit2(Schema, this);
    Griglia->OnColoreCella = [this](const QModelIndex& i) { return ColoreCella(i); };
    InizializzaMovimenti(FrameMovMagEdit1_1, FrameMovMagEdit2_1);
    connect(FrameMovMagEdit1_1->ButtonImportUbicaz, &QPushButton::clicked, this, [this] { ImportUbicazioniClick(); });
    // The import gives locations to the stored movements.
    ComandiScrittura({FrameMovMagEdit1_1->ButtonImportUbicaz});
}

void TMovMagForm::ImportUbicazioniClick()
{
    // The right is tested at the click as well, because AbilitaControlli enables the import button
    // without looking at it.
    if (!ModificaMovimentiConsentita()) return;
    if (Modo != 0) return;
    const QString file =
        ScegliFile ? ScegliFile() : QFileDialog::getOpenFileName(this, QStringLiteral("Import Ubicazioni da file"));
    if (file.isEmpty()) return;
    const QVariant id = ChiaveCorrente();
    ImportaUbicazioni(Contesto(), file);
    RiapriLista(id);
}

// The callback reads the code lists of this class, which are destroyed before the base window's
// part. Cleared here, it cannot be called on them while the base is torn down.
TMovMagForm::~TMovMagForm() { Griglia->OnColoreCella = nullptr; }

bool TMovMagForm::ApplicaDiritti(const TDirittiUtente& d)
{
    if (d.ModificaMovimenti()) return false;
    DisabilitaEditazione();
    return true;
}

bool TMovMagForm::ModificaMovimentiConsentita()
{
    if (Diritti().ModificaMovimenti()) return true;
    Avviso(kUtenteNonAbilitato);
    return false;
}

std::unique_ptr<TInsMovimentoForm> TMovMagForm::CreaDialogo() { return std::make_unique<TInsMovForm>(this, SlotDataModule); }

QColor TMovMagForm::ColoreCella(const QModelIndex& i) const
{
    // The colour hangs on the row's causal, not on the cell being painted: whatever column the
    // index is in, its sibling in the CAUSALE column is read. Without that column, or for a causal
    // in neither list, the invalid QColor stands for no colour.
    const int c = Griglia->ColonnaDiCampo(QStringLiteral("CAUSALE"));
    if (c < 0) return QColor();
    const QString causale = i.sibling(i.row(), c).data(Qt::EditRole).toString();
    if (CausaliCarico.contains(causale)) return QColor(128, 255, 255);
    if (CausaliScarico.contains(causale)) return QColor(255, 168, 168);
    return QColor();
}

} // namespace warf
