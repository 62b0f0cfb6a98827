/*
 * Carries a CSV import from the choice of the file to the commit, for tools that supply their own
 * columns, sample lines and table. The import button counts the records, opens the progress window
 * and hands both to Importa; Cornice, Avanza, Scrivi and Concludi are the steps such a run is
 * built from. Statements share the window's transaction and are kept by their SQL text for reuse.
 * A line the archive refuses is counted and reported while the run goes on, whereas an interrupted
 * reading cancels the whole pass. Concludi commits, so a run has to end there.
 */
#include "custom/frame/FinestraImport.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

// The steps depend on their order: placeholder, conversion, apostrophes, cut to width, protection,
// and last the choice between NULL and empty text.
QVariant ValoreColonna(const TColonnaImport& c, const QStringList& campi)
{
    // Columns count fields from 1. A line with too few fields gives an empty text here, not an
    // error.
    QString v = campi.value(c.campo - 1);
    // "(vuoto)" means empty for either kind of placeholder, "0" only for VuotoOZero. With Nessuno
    // both stay as ordinary text.
    const bool segnaposto = (c.segnaposto != SegnapostoVuoto::Nessuno && v == QStringLiteral("(vuoto)")) ||
                            (c.segnaposto == SegnapostoVuoto::VuotoOZero && v == QStringLiteral("0"));
    if (segnaposto) v.clear();
    if (c.tratta) v = c.tratta(v);
    if (c.apice) v = ApiceAcuto(v);
    // The width is applied to the readable text. Cutting after ProteggiValore would shorten the
    // protected value instead. A width of zero or less means no limit.
    if (c.larghezza > 0) v = v.left(c.larghezza);
    if (c.protetta && !v.isEmpty()) v = ProteggiValore(QString::fromLatin1(c.protetta), v);
    // An empty value never reaches the protection above. The column decides whether it is stored
    // as NULL or as a text of length zero.
    if (v.isEmpty()) return c.vuotoNull ? QVariant() : QVariant(QStringLiteral(""));
    return v;
}

// Same order as NomiColonne, since both walk the same list; each value also carries its column's
// name.
ParametriSql ValoriColonne(const std::vector<TColonnaImport>& colonne, const QStringList& campi)
{
    ParametriSql p;
    p.reserve(colonne.size());
    for (const TColonnaImport& c : colonne) p.emplace_back(QString::fromLatin1(c.colonna), ValoreColonna(c, campi));
    return p;
}

QStringList NomiColonne(const std::vector<TColonnaImport>& colonne)
{
    QStringList n;
    for (const TColonnaImport& c : colonne) n << QString::fromLatin1(c.colonna);
    return n;
}

TFinestraImport::TFinestraImport(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, bool saltaPrimaRiga,
                                 bool azzera, QWidget* parent)
    : TFinestraStrumento(slotDataModule, strumento, parent)
{
    Corpo = new QVBoxLayout(this);
    auto* comandi = new QHBoxLayout;
    ButtonCreaCampioneFile = new QPushButton(QStringLiteral("&Crea campione file import"), this);
    ButtonCreaCampioneFile->setObjectName(QStringLiteral("ButtonCreaCampioneFile"));
    CheckSaltaPrimaRiga = new QCheckBox(QStringLiteral("Salta prima riga"), this);
    CheckSaltaPrimaRiga->setObjectName(QStringLiteral("CheckSaltaPrimaRiga"));
    CheckSaltaPrimaRiga->setChecked(saltaPrimaRiga);
    ButtonImport = new QPushButton(QStringLiteral("&Import"), this);
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    comandi->addWidget(ButtonCreaCampioneFile);
    comandi->addWidget(CheckSaltaPrimaRiga);
    comandi->addStretch(1);
    comandi->addWidget(ButtonImport);
    if (azzera) {
        SpeedButtonAzzera = new QPushButton(QStringLiteral("&Azzera"), this);
        SpeedButtonAzzera->setObjectName(QStringLiteral("SpeedButtonAzzera"));
        comandi->addWidget(SpeedButtonAzzera);
        connect(SpeedButtonAzzera, &QPushButton::clicked, this, plat::guarded([this] { SpeedButtonAzzeraClick(); }, this));
    }
    Corpo->addLayout(comandi);
    Corpo->addWidget(new QLabel(QStringLiteral("Riepilogo:"), this));
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Corpo->addWidget(MemoRiepilogo, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    barra->addWidget(ButtonChiudi);
    Corpo->addLayout(barra);
    connect(ButtonCreaCampioneFile, &QPushButton::clicked, this, plat::guarded([this] { ButtonCreaCampioneFileClick(); }, this));
    connect(ButtonImport, &QPushButton::clicked, this, plat::guarded([this] { ButtonImportClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));
    for (QWidget* w : {static_cast<QWidget*>(ButtonCreaCampioneFile), static_cast<QWidget*>(CheckSaltaPrimaRiga),
                       static_cast<QWidget*>(ButtonImport), static_cast<QWidget*>(ButtonChiudi)})
        ComandoOccupato(w);
    // SpeedButtonAzzera exists only when azzera was asked for, so it is tested before use. Just
    // the commands that change the archive are listed as writing; the sample file and closing are
    // not.
    if (SpeedButtonAzzera) {
        ComandoOccupato(SpeedButtonAzzera);
        ComandiScrittura({ButtonImport, SpeedButtonAzzera});
    } else {
        ComandiScrittura({ButtonImport});
    }
    resize(620, 420);
}

TFinestraImport::~TFinestraImport() = default;

void TFinestraImport::Riepilogo(const QString& riga)
{
    MemoRiepilogo->appendPlainText(riga);
    MemoRiepilogo->verticalScrollBar()->setValue(MemoRiepilogo->verticalScrollBar()->maximum());
}

// Blank lines count as data here, in step with the true that ButtonImportClick passes to
// ContaRigheDati. If the two differed, the total n would no longer match the records the run goes
// through.
TImportazioneCSV TFinestraImport::Cornice(const QString& file, int n) const
{
    TImportazioneCSV c;
    c.RigheContate = n;
    c.NomeFile = file;
    c.SaltaPrimaRiga = CheckSaltaPrimaRiga->isChecked();
    c.RigheVuoteComeDati = true;
    return c;
}

// Needs n above zero, which ButtonImportClick ensures by stopping on an empty file.
void TFinestraImport::Avanza(TInfoElabForm& info, int k, int n)
{
    const int percentuale = int(std::lround(100.0 * k / n));
    // Redraws on a new percentage, on the last record, on the first call or after 50 ms. With
    // 10000 records, 50 to 149 all round to 1%, so between them only the timer moves the record
    // number.
    if (percentuale != ultimaPercentuale_ || k == n || !ultimoAvanzamento_.isValid() || ultimoAvanzamento_.elapsed() >= 50) {
        ultimaPercentuale_ = percentuale;
        ultimoAvanzamento_.start();
        info.Label2->setText(QStringLiteral("Record ") + QString::number(k) + QStringLiteral(" di ") + QString::number(n));
        info.Avanza(percentuale);
    }
    // Called for every record, even when nothing was redrawn.
    if (OnAvanza) OnAvanza(info);
}

// One statement per distinct SQL text, reused for the following records. Values must therefore
// come as parameters: written into the text, they would add a new statement for each record. The
// same text returns the same object, so the caller closes it before asking again.
plat::Statement& TFinestraImport::istruzione(const QString& sql, const ParametriSql& valori)
{
    Transazione().startIfNeeded();
    auto& s = istruzioni_[sql];
    if (!s) s = std::make_unique<plat::Statement>(&Archivio(), &Transazione());
    ImpostaIstruzione(*s, sql, valori);
    return *s;
}

qint64 TFinestraImport::Esegui(const QString& sql, const ParametriSql& valori)
{
    plat::Statement& s = istruzione(sql, valori);
    s.execQuery();
    // Read before the close, while the statement still holds the result of this execution.
    const qint64 righe = s.rowsAffected();
    s.close();
    return righe;
}

// Gives the first field of the first row. No row and a NULL field both come back as an invalid
// QVariant, so a caller cannot tell them apart.
QVariant TFinestraImport::Leggi(const QString& sql, const ParametriSql& valori)
{
    plat::Statement& s = istruzione(sql, valori);
    s.execQuery();
    QVariant v;
    if (!s.eof() && !s.field(0).isNull()) v = s.field(0).v;
    s.close();
    return v;
}

namespace {

// What the summary says of a line the archive refused: the line, and what
// to correct in the file for the refusal the engine reported.
QString RigaRifiutata(const plat::DbError& e, int riga, const QString& tabella)
{
    const QString quale = QStringLiteral("Riga %1 del file non importata: ").arg(riga);
    const long codice = e.gdsCode();
    // The first match decides the advice, and the last sentence of the function takes whatever no
    // test recognised.
    if (codice == 335544665L /* unique_key_violation */ || codice == 335544349L /* no_dup */)
        return quale + QStringLiteral("in %1 c'è già un record con lo stesso codice. Togliere la riga dal file o "
                                      "svuotare la tabella con \"Azzera\" prima di importare di nuovo.")
                           .arg(tabella);
    // A value the statement's parameter could not take (a text where a
    // number or a date goes, a number past its column's size).
    if (e.sqlCode() == -303 || codice == 335544334L /* convert_error */)
        return quale + QStringLiteral("un valore non è nella forma che la sua colonna chiede (un numero, una data) "
                                      "o ne supera la misura. Correggerlo nel file.");
    if (e.sqlCode() == -802 || codice == 335544321L /* arith_except */)
        return quale + QStringLiteral("un valore è più lungo o più grande di quanto la sua colonna ammette. "
                                      "Correggerlo nel file.");
    if (e.sqlCode() == -625 || codice == 335544347L /* not_valid */)
        return quale + QStringLiteral("manca un valore obbligatorio. Completare la riga nel file.");
    return quale + QStringLiteral("l'archivio non ha accettato i suoi valori. Controllare la riga nel file.");
}

} // namespace

// A refused line does not end the run: it raises esclusi, leaves its reason in the summary and
// returns false, and the rows already written stay in the transaction. Only database errors are
// handled this way; others go on to the caller.
bool TFinestraImport::Scrivi(const QString& sql, const ParametriSql& valori, int& esclusi, int riga, const QString& tabella)
{
    try {
        Esegui(sql, valori);
        return true;
    } catch (const plat::DbError& e) {
        ++esclusi;
        Riepilogo(RigaRifiutata(e, riga, tabella));
        return false;
    }
}

bool TFinestraImport::EsitoPassata(const TEsitoImportazioneCSV& esito)
{
    if (!esito.Interrotta) return true;
    // Cancelled before anything is reported, since the messages below state that no record of this
    // pass was imported.
    Annulla();
    const QString dove = esito.RigaErrore > 0 ? QStringLiteral(" alla riga ") + QString::number(esito.RigaErrore) : QString();
    Riepilogo(QStringLiteral("Importazione interrotta") + dove + QStringLiteral(": ") + esito.Errore);
    Riepilogo(QStringLiteral("Nessun record di questa passata è stato importato"));
    Errore(QStringLiteral("Errore di lettura del file") + dove + QStringLiteral(": ") + esito.Errore +
           QStringLiteral("\nNessun record di questa passata è stato importato: controllare il file e ripetere l'importazione."));
    return false;
}

void TFinestraImport::Concludi(TInfoElabForm& info, const TEsitoImportazioneCSV& esito, const QStringList& righe)
{
    // The progress window goes first, so that it does not stay open behind the messages that
    // follow.
    info.close();
    if (!EsitoPassata(esito)) return;
    Riepilogo(QStringLiteral("Importazione terminata"));
    for (const QString& r : righe) Riepilogo(r);
    // The transaction is started by the first statement, so a run that executed none may have
    // nothing to commit. The commit comes before the message that announces the end.
    if (Transazione().inTransaction()) Transazione().commitRetaining();
    Informazione(QStringLiteral("Importazione completata"));
}

void TFinestraImport::ButtonImportClick()
{
    if (InCorso() || !ModificaConsentita()) return;
    // A chooser that has been set takes the place of the dialog. An empty name from either means
    // the choice was given up.
    const QString file = ScegliFileImport ? ScegliFileImport()
                                          : QFileDialog::getOpenFileName(this, QStringLiteral("Selezionare un file da importare"));
    if (file.isEmpty()) return;
    // The returns inside this block leave only the block, so Occupato gets control back on each
    // way out.
    Occupato([&] {
        Riepilogo(QStringLiteral("Calcolo totale record"));
        // Forget the previous run: -1 equals no percentage, and the invalid timer makes the first
        // call of Avanza draw.
        ultimaPercentuale_ = -1;
        ultimoAvanzamento_.invalidate();
        TInfoElabForm info(this);
        info.setWindowIcon(windowIcon());
        info.Label1->setText(QStringLiteral("Importazione in corso"));
        info.BarraProgresso->setValue(0);
        info.ButtonAnnulla->hide();
        info.show();
        // Lets the window appear before the count, which reads the file without giving way to the
        // interface.
        TInfoElabForm::ElaboraEventi();
        int n = 0;
        try {
            // Counting comes before any write, so a file that cannot be read ends here with
            // nothing to undo.
            n = TImportazioneCSV::ContaRigheDati(file, CheckSaltaPrimaRiga->isChecked(), true);
        } catch (const ErroreIO& e) {
            info.close();
            Riepilogo(e.text());
            Errore(e.text());
            return;
        }
        Riepilogo(QStringLiteral("Trovati ") + QString::number(n) + QStringLiteral(" record"));
        if (n == 0) {
            info.close();
            Avviso(QStringLiteral("Attenzione: nessun record da importare"));
            return;
        }
        Importa(file, n, info);
    });
}

// Independent of the import window: the caller gives the parent, an optional chooser and the
// lines. Without a name nothing is written or reported, and a failed write shows the error and
// skips the closing message.
void ScriviCampioneImport(QWidget* finestra, const std::function<QString()>& scegli, const QStringList& righe)
{
    QString nome;
    if (scegli) {
        nome = scegli();
    } else {
        QFileDialog d(finestra, QString(), QString(), QStringLiteral("File csv (*.csv)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("csv"));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) nome = d.selectedFiles().first();
    }
    if (nome.isEmpty()) return;
    try {
        TImportazioneCSV::ScriviFileEsempio(nome, righe);
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral("\nScegliere un'altra cartella o un altro nome."));
        return;
    }
    Informazione(QStringLiteral("Creazione file campione completata"));
}

void TFinestraImport::ButtonCreaCampioneFileClick()
{
    if (InCorso()) return;
    ScriviCampioneImport(this, ScegliFileEsempio, RigheCampione());
}

void TFinestraImport::SpeedButtonAzzeraClick()
{
    const QString tabella = TabellaAzzera();
    // An empty table name means there is nothing to clear, and the question is not even asked.
    if (InCorso() || tabella.isEmpty() || !ModificaConsentita()) return;
    // Yes empties the whole table: Enter answers No.
    if (plat::messageDlg(QStringLiteral("Azzerare la tabella ") + tabella + QLatin1Char('?'), plat::MsgType::Confirmation,
                         plat::mbYesNo, plat::mbNo, this) != plat::mrYes)
        return;
    try {
        Transazione().restart();
        plat::Statement s(&Archivio(), &Transazione());
        // A table name cannot be an SQL parameter, so it is joined to the text; it comes from
        // TabellaAzzera and not from what the user types.
        s.setSql(QStringLiteral("DELETE FROM ") + tabella);
        s.execQuery();
        s.close();
        // Committed at once, separately from any later import: a new import that is interrupted
        // does not bring the old rows back.
        Transazione().commitRetaining();
    } catch (const plat::DbError&) {
        Annulla();
        Errore(QStringLiteral("È avvenuto un errore durante l'operazione"));
        return;
    }
    Informazione(QStringLiteral("Azzeramento completato"));
}

} // namespace warf
