/*
 * Carries an import run from the click to its end for the windows built on it: Esecuzione checks
 * that a run may start, gets a file and its line count and hands both to the window's own work.
 * That work opens a progress window with Avanzamento and sends the file through Passata, which
 * rejoins the fields and moves the bar. Passata can roll the transaction back but commits nothing,
 * so committing is left to the caller.
 */
#include "custom/kelv/FinestraKelv.h"

#include <QFileDialog>
#include <QPushButton>
#include <cmath>

#include "custom/frame/FinestraImport.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/ImportazioneCSV.h"

namespace warf {

QPushButton* Bottone(QWidget* finestra, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, finestra);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

TFinestraKelv::TFinestraKelv(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    MemoImport = new QPlainTextEdit(this);
    MemoImport->setObjectName(QStringLiteral("MemoImport"));
    MemoImport->setReadOnly(true);
    MemoImport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

TFinestraKelv::~TFinestraKelv() = default;

// The cast is unchecked: the window must have been opened on a TDataModuleLert.
TDataModuleLert& TFinestraKelv::ModuloDocumenti() const { return *static_cast<TDataModuleLert*>(DataModule()); }

TListeKelv& TFinestraKelv::Liste()
{
    // Built at first use and then kept, so the passes of a window share one set of lists.
    if (!liste_) liste_ = std::make_unique<TListeKelv>(Archivio(), Transazione());
    return *liste_;
}

void TFinestraKelv::Log(const QString& riga)
{
    QString r = riga;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemoImport->appendPlainText(r);
}

void TFinestraKelv::Esecuzione(const std::function<void(const QString&, int)>& lavoro)
{
    if (InCorso() || !ModificaConsentita()) return;
    MemoImport->clear();
    const QString file = Scegli();
    if (file.isEmpty()) return;
    // The lambda holds file and lavoro by reference, so it has to finish before Esecuzione
    // returns.
    Occupato([&] {
        Log(QStringLiteral("Analisi file in corso"));
        const int n = ContaRighe(file);
        if (n >= 0) lavoro(file, n);
    });
}

QString TFinestraKelv::Scegli()
{
    return ScegliFile ? ScegliFile() : QFileDialog::getOpenFileName(this, QStringLiteral("Selezionare un file da importare"));
}

void TFinestraKelv::CreaCampione(const QString& intestazione)
{
    if (InCorso()) return;
    ScriviCampioneImport(this, ScegliFileEsempio, {intestazione});
}

int TFinestraKelv::ContaRighe(const QString& file)
{
    try {
        return TImportazioneCSV::ContaRigheDati(file, false, true);
    } catch (const ErroreIO& e) {
        Log(e.text());
        Errore(e.text());
        return -1;
    }
}

std::unique_ptr<TInfoElabForm> TFinestraKelv::Avanzamento(const QString& etichetta)
{
    auto info = std::make_unique<TInfoElabForm>(this);
    info->setWindowIcon(windowIcon());
    info->Label1->setText(etichetta);
    info->BarraProgresso->setValue(0);
    info->ButtonAnnulla->hide();
    info->show();
    TInfoElabForm::ElaboraEventi();
    // Must match the bar just set to 0. Left at 100 by an earlier pass, it would make Avanza skip
    // the only step of a one-line file.
    ultima_ = 0;
    return info;
}

void TFinestraKelv::Avanza(TInfoElabForm& info, int k, int n)
{
    // max keeps a count of 0 from dividing by zero; 2 lines of 3 give 66.7, rounded to 67.
    const int p = int(std::lround(100.0 * k / std::max(n, 1)));
    if (p != ultima_) info.Avanza(ultima_ = p);
}

bool TFinestraKelv::Passata(const QString& file, bool saltaPrima, int n, TInfoElabForm& info,
                            const std::function<void(const QString&, int)>& perRiga, const QString& conseguenza)
{
    TImportazioneCSV c;
    c.NomeFile = file;
    c.SaltaPrimaRiga = saltaPrima;
    // n counts the header too, so a skipped header is already one line done: with 5 lines the bar
    // goes 40, 60, 80, 100.
    int k = saltaPrima ? 1 : 0;
    c.Elabora = [&](const QStringList& campi, int numero) {
        perRiga(campi.join(QLatin1Char(';')), numero);
        Avanza(info, ++k, n);
        return true;
    };
    const TEsitoImportazioneCSV esito = c.Esegui();
    if (!esito.Interrotta) return true;
    info.close();
    // Undoes only what is still uncommitted; what the caller committed after an earlier pass
    // stays.
    Annulla();
    const QString dove = esito.RigaErrore > 0 ? QStringLiteral(" alla riga ") + QString::number(esito.RigaErrore) : QString();
    Log(QStringLiteral("Importazione interrotta") + dove + QStringLiteral(": ") + esito.Errore);
    Errore(QStringLiteral("Importazione interrotta") + dove + QStringLiteral(": ") + esito.Errore + QLatin1Char('\n') + conseguenza);
    return false;
}

void TFinestraKelv::RegistraErrore(const ErroreInserimentoKelv& e, const QString& nome)
{
    SalvaErroreSql(e.sql, e.valori, QString(), nome);
}

} // namespace warf
