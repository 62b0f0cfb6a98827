/*
 * Prints, previews or exports a ledger that has already been computed. The dialog holds the
 * choices and TStampaPartitario does the work: passaOpzioni copies the controls into it before
 * each preview, print or report edit, and can call the command off. The Excel export takes another
 * path, writing a CSV file and converting it to a workbook. The choices are read from stored
 * settings at construction and written back on closing. DialogoStampaPartitario wraps the dialog
 * in a function object, which sets the dates before showing it.
 */
#include "accounting/ledger/StPartForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/IntStmpForm.h"
#include "accounting/contab/PercorsiProgrammi.h"
#include "accounting/ledger/FramePartitari.h"
#include "accounting/ledger/StampaPartitario.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The export calls that take this key must agree on it, as ApriFile is given the key and not a
// file name.
const QString kContenuto = QStringLiteral("STPARTITARIO");
const QString kTipoReport = QStringLiteral("StPart_TipoReport");
const QString kTipoNumero = QStringLiteral("StPart_TipoNumero");
const QString kSaldoProgressivo = QStringLiteral("StPart_SaldoProgressivo");

// A stored item index: 0 to 2; anything else reads 0.
int indice(const QString& testo)
{
    // The upper bound 2 fits the three items of both radio groups. " 2 " gives 2, while "3", "-1",
    // "abc" and an empty text give 0.
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 2 ? n : 0;
}

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

QString CambiaEstensione(const QString& nomeFile, const QString& estensione)
{
    // A dot counts only after the last separator: "part.xls" with ".csv" gives "part.csv", but
    // "C:\dati.old\part" has its dot at 7 and its last separator at 11, so it becomes
    // "C:\dati.old\part.csv". The new extension must bring its own dot.
    const int barra = std::max(nomeFile.lastIndexOf(QLatin1Char('/')), nomeFile.lastIndexOf(QLatin1Char('\\')));
    const int punto = nomeFile.lastIndexOf(QLatin1Char('.'));
    return (punto > barra ? nomeFile.left(punto) : nomeFile) + estensione;
}

TStPartForm::TStPartForm(QWidget* owner, const TPartitario& partitario, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), Partitario(partitario)
{
    setObjectName(QStringLiteral("StPartForm"));
    TTabXForm* ctx = (*ModuloContabile)->Contesto();
    setCaption(QStringLiteral("Stampa partitario - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/RENDIXO.ICO"));
    setCentredOnScreen(true);

    // Must exist before the date setters or passaOpzioni are called, since they store straight
    // into this object.
    StampaPartitario = new TStampaPartitario(this, ModuloContabile);

    auto* l = new QVBoxLayout(this);
    auto* opzioni = new QHBoxLayout;
    RadioTipoReport = new TRadioGroup(QStringLiteral("Tipo report"),
                                      {QStringLiteral("Report 1: causale/descr.suppl."),
                                       QStringLiteral("Report 2: descr. operazione"),
                                       QStringLiteral("Report 3: clienti/fornitori")},
                                      1, this);
    RadioTipoNumero = new TRadioGroup(QStringLiteral("Tipo numero"),
                                      {QStringLiteral("N = Codice Interno Registraz."),
                                       QStringLiteral("N = Numero Registrazione"), QStringLiteral("N = Nessun numero")},
                                      1, this);
    opzioni->addWidget(RadioTipoReport);
    opzioni->addWidget(RadioTipoNumero);
    l->addLayout(opzioni);
    CheckSaldoProgressivo = new QCheckBox(QStringLiteral("Riporta saldo progressivo"), this);
    l->addWidget(CheckSaldoProgressivo);

    auto* comandi = new QHBoxLayout;
    ButtonVisualizza = new QPushButton(QStringLiteral("&Visualizza"), this);
    ButtonStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    ButtonEditaReport = new QPushButton(QStringLiteral("&Edita report"), this);
    ButtonPersIntestaz = new QPushButton(QStringLiteral("Pers. Intestaz."), this);
    ButtonExportExcel = new QPushButton(QStringLiteral("Export Excel"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    for (QPushButton* b : {ButtonVisualizza, ButtonStampa, ButtonEditaReport, ButtonPersIntestaz, ButtonExportExcel})
        comandi->addWidget(b);
    comandi->addStretch();
    comandi->addWidget(ButtonChiudi);
    l->addLayout(comandi);

    const auto comando = [this](QPushButton* b, void (TStPartForm::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { plat::runGuarded([this, f] { (this->*f)(); }, this); });
    };
    comando(ButtonVisualizza, &TStPartForm::ButtonVisualizzaClick);
    comando(ButtonStampa, &TStPartForm::ButtonStampaClick);
    comando(ButtonEditaReport, &TStPartForm::ButtonEditaReportClick);
    comando(ButtonPersIntestaz, &TStPartForm::ButtonPersIntestazClick);
    comando(ButtonExportExcel, &TStPartForm::ButtonExportExcelClick);
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    for (QRadioButton* b : RadioTipoReport->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::toggled, this, [this] { tipoReportCambiato(); });

    RadioTipoReport->setItemIndex(indice(ctx->ValoreTabX(kTipoReport, true)));
    RadioTipoNumero->setItemIndex(indice(ctx->ValoreTabX(kTipoNumero, true)));
    CheckSaldoProgressivo->setChecked(ctx->ValoreTabX(kSaldoProgressivo, true) == QLatin1String("1"));
    // Needed because toggled is not emitted when the restored item was already the checked one.
    tipoReportCambiato();
}

TStPartForm::~TStPartForm() = default;

void TStPartForm::ImpostaDataInizio(const QDate& data) { StampaPartitario->DataInizio = data; }

void TStPartForm::ImpostaDataFine(const QDate& data) { StampaPartitario->DataFine = data; }

// Report 3 disables the number type but does not reset it: passaOpzioni still copies its index and
// onClose still stores it.
void TStPartForm::tipoReportCambiato() { RadioTipoNumero->setEnabled(RadioTipoReport->itemIndex() != 2); }

bool TStPartForm::passaOpzioni()
{
    // Report 3 needs a customer or supplier account. For any other, a yes moves the radio button
    // itself to index 0, so the change stays visible and is what onClose stores unless the user
    // chooses again; a no returns false, and the caller must then do nothing.
    if (RadioTipoReport->itemIndex() == 2 && Partitario.CliFor != cfCliente && Partitario.CliFor != cfFornitore) {
        if (!Conferma(QStringLiteral("Attenzione: il conto ") + virgolette(Partitario.Conto) + QStringLiteral(" non ") +
                      QStringLiteral("appartiene ad un cliente o ad un fornitore.") + QLatin1Char('\r') +
                      QStringLiteral("Effettuare la stampa con Tipo Report 1 causale/descr.suppl.?")))
            return false;
        RadioTipoReport->setItemIndex(0);
    }
    // The values are zero-based, so Report 1 is passed as 0 and Report 3 as 2; a negative index
    // becomes 0.
    StampaPartitario->TipoReport = std::max(0, RadioTipoReport->itemIndex());
    StampaPartitario->TipoNumero = std::max(0, RadioTipoNumero->itemIndex());
    StampaPartitario->SaldoProgressivo = CheckSaldoProgressivo->isChecked();
    return true;
}

void TStPartForm::ButtonVisualizzaClick()
{
    if (passaOpzioni()) StampaPartitario->Anteprima(Partitario);
}

void TStPartForm::ButtonStampaClick()
{
    if (passaOpzioni()) StampaPartitario->Stampa(Partitario);
}

void TStPartForm::ButtonEditaReportClick()
{
    if (passaOpzioni()) StampaPartitario->EditaReport(Partitario);
}

void TStPartForm::ButtonPersIntestazClick()
{
    TIntStmpForm f(this, tisPartitari, ModuloContabile);
    f.showModal();
}

void TStPartForm::ButtonExportExcelClick()
{
    TDataModuleContabF& m = **ModuloContabile;
    QString nome;
    m.CaricaNomeFileExport(true, prExcel, kContenuto, nome);
    if (nome.isEmpty()) return;
    // Both files share the base name, whatever extension was given: "part.txt" yields "part.xls"
    // and "part.csv".
    const QString xls = CambiaEstensione(nome, QStringLiteral(".xls"));
    const QString csv = CambiaEstensione(nome, QStringLiteral(".csv"));
    if (!StampaPartitario->EsportaCSV(Partitario, csv)) {
        Avviso(QStringLiteral("Impossibile accedere al file ") + virgolette(csv) + QStringLiteral(" in scrittura"));
        return;
    }
    // Registration code and number, debit, credit, balance and protocol
    // are numbers in the workbook.
    QString errore;
    // The positions count from 0 and must follow the columns that EsportaCSV writes. They match
    // the field order of TPartitario_Riga: 0 is CodiceInterno, 2 NRegistrazione, 5 Dare, 6 Avere,
    // 7 Saldo and 10 NProtocollo. A column added before one of these shifts the later numbers.
    if (!ConvertiCSVInXLS(csv, xls, QStringLiteral("0;2;5;6;7;10;"), errore)) {
        Errore(QStringLiteral("Impossibile effettuare la conversione del file CSV ") + virgolette(csv) +
               QStringLiteral(" nel file XLS ") + virgolette(xls) + QStringLiteral(":") + QLatin1Char('\r') + errore);
        return;
    }
    if (m.FileDaAprireDopoExport(true, prExcel, kContenuto))
        m.ApriFile(true, prExcel, kContenuto);
    else
        Informazione(QStringLiteral("File ") + virgolette(xls) + QStringLiteral(" esportato"));
}

void TStPartForm::onClose(plat::CloseAction&)
{
    TTabXForm* ctx = (*ModuloContabile)->Contesto();
    plat::runGuarded([&] {
        // The keys, the flag and the "1" or "0" must stay as the constructor reads them back; any
        // text other than "1" leaves the box unchecked there.
        ctx->SettaValoreTabX(kTipoReport, QString::number(std::max(0, RadioTipoReport->itemIndex())), true);
        ctx->SettaValoreTabX(kTipoNumero, QString::number(std::max(0, RadioTipoNumero->itemIndex())), true);
        ctx->SettaValoreTabX(kSaldoProgressivo, CheckSaldoProgressivo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                             true);
    }, this);
}

std::function<void(const TPartitario&, const QDate&, const QDate&)> DialogoStampaPartitario(QWidget* owner,
                                                                                        TDataModuleContabF** modulo)
{
    // QPointer turns null if the owner dies before the call, and the dialog then opens without a
    // parent. The module is reached through a raw pointer to a pointer, so the variable behind it
    // must outlive the returned function and hold a module at each call.
    return [owner = QPointer<QWidget>(owner), modulo](const TPartitario& partitario, const QDate& inizio,
                                                      const QDate& fine) {
        TStPartForm f(owner.data(), partitario, modulo);
        f.ImpostaDataInizio(inizio);
        f.ImpostaDataFine(fine);
        f.showModal();
    };
}

} // namespace warf
