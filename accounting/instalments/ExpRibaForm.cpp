/*
 * Shows the bank-receipt records of a session before they are written, then writes them to the
 * chosen file. The caller constructs the window, calls CaricaScadenze to build the records, and
 * only then shows it; preview and file both come from that one list. After a successful write the
 * window can mark the bills in EDITASCA, and it closes with Ok, which tells the caller that a file
 * exists. The folder used is stored on closing and proposed at the next opening.
 */
#include "accounting/instalments/ExpRibaForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QVBoxLayout>

#include "accounting/instalments/EsportaRiba.h"
#include "accounting/instalments/RecordRiba.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/File.h"
#include "framework/util/Orologio.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QLineEdit* campoSolaLettura(QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    return e;
}

// The folder proposed: the stored one when it exists, else the archive's.
QString cartellaProposta(TTabXForm& ctx)
{
    QString cartella = ctx.ValoreTabX(QStringLiteral("PercorsoExportRIBA"), false).trimmed();
    // A stored folder may have been removed or be on a drive no longer connected, hence the test
    // on disk. The fallback fills `cartella` from the archive's path and discards the file name
    // part.
    if (cartella.isEmpty() || !TFile::EsisteDirectory(cartella)) {
        QString nome;
        DividiPercorsoArchivio(ctx.GetV(QStringLiteral("Archivio")), cartella, nome);
    }
    // The caller appends the file name directly, so the separator must be there: "/dati/riba"
    // becomes "/dati/riba/", while a path already ending in a slash is left alone.
    if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return cartella;
}

} // namespace

TExpRibaForm::TExpRibaForm(QWidget* owner, TDataModuleScadPagF** modulo) : plat::Dialog(owner), modulo_(modulo)
{
    setObjectName(QStringLiteral("ExpRibaForm"));
    TTabXForm* ctx = (*modulo_)->Contesto();
    setCaption(QStringLiteral("Export Ri.Ba. - Utente: ") + ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/SCADPAG.ICO"));
    resize(900, 560);
    auto* l = new QVBoxLayout(this);

    auto* banca = new QHBoxLayout;
    l->addLayout(banca);
    EditBanca = campoSolaLettura(this);
    EditABI = campoSolaLettura(this);
    EditCAB = campoSolaLettura(this);
    EditCC = campoSolaLettura(this);
    EditABI->setMaximumWidth(70);
    EditCAB->setMaximumWidth(70);
    EditCC->setMaximumWidth(170);
    const std::pair<const char*, QLineEdit*> campi[] = {
        {"Banca assuntrice", EditBanca}, {"ABI", EditABI}, {"CAB", EditCAB}, {"C/C", EditCC}};
    for (const auto& [etichetta, campo] : campi) {
        banca->addWidget(new QLabel(QLatin1String(etichetta), this));
        banca->addWidget(campo, campo == EditBanca ? 1 : 0);
    }

    MemoAnteprima = new QPlainTextEdit(this);
    MemoAnteprima->setObjectName(QStringLiteral("MemoAnteprima"));
    MemoAnteprima->setReadOnly(true);
    MemoAnteprima->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoAnteprima->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->addWidget(MemoAnteprima, 1);

    auto* file = new QHBoxLayout;
    l->addLayout(file);
    ButtonFile = new QPushButton(QStringLiteral("File &Destinazione"), this);
    EditFile = new QLineEdit(this);
    EditFile->setObjectName(QStringLiteral("EditFile"));
    file->addWidget(ButtonFile);
    file->addWidget(EditFile, 1);

    auto* basso = new QHBoxLayout;
    l->addLayout(basso);
    CheckSegnaEmessa = new QCheckBox(QStringLiteral("Segna emessa richiesta pagamento"), this);
    basso->addWidget(CheckSegnaEmessa);
    basso->addStretch();
    ButtonEsporta = new QPushButton(QStringLiteral("&Esporta"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    basso->addWidget(ButtonEsporta);
    basso->addWidget(ButtonChiudi);
    // Leaving this way gives Cancel, so the caller merges nothing even if the mark is ticked.
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(ButtonFile, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonFileClick(); }, this); });
    connect(ButtonEsporta, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonEsportaClick(); }, this); });

    // The name is at most two characters of the company name, six digits for the day and ".TXT",
    // so "Rossi" gives "Ro", six digits and the extension. Two exports on the same day propose the
    // same name, and the overwrite question then decides.
    const QString nome = TFile::SostituisciCaratteriNonValidi(
        ctx->ValoreTabX(QStringLiteral("FTE_RagSocCedente"), false).left(2), QLatin1Char('_'));
    EditFile->setText(cartellaProposta(*ctx) + nome + DataOdierna().toString(QStringLiteral("yyMMdd")) +
                      QStringLiteral(".TXT"));
}

void TExpRibaForm::CaricaScadenze(qint64 sessione, const TBanca& banca, const ArrayOfInteger& effetti)
{
    // Session and keys are kept because the marks are written later, from the button, and must
    // touch exactly the bills loaded here.
    sessione_ = sessione;
    effetti_ = effetti;
    EditBanca->setText(banca.DESCRIZIONE);
    EditABI->setText(banca.CODICEBANCAABI);
    EditCAB->setText(banca.CODICESPORTELLOCAB);
    EditCC->setText(banca.NSNUMCONTOCORRENTE);
    TTabXForm& ctx = *(*modulo_)->Contesto();
    // Built once with today's date; later clicks on export reuse these lines, so what is written
    // is what was previewed. The newline join serves the preview alone, as the file's text is made
    // by TestoFileRiba.
    Record = RecordRiba(LeggiEffettiRiba(ctx, sessione, effetti), banca, LeggiImpostazioniRiba(ctx), DataOdierna());
    MemoAnteprima->setPlainText(Record.join(QLatin1Char('\n')));
}

void TExpRibaForm::ButtonFileClick()
{
    const QString attuale = EditFile->text();
    // ScegliFile, when set, replaces the system dialog. The dialog's own overwrite question is
    // turned off because ButtonEsportaClick asks it, and does so for names typed by hand too. An
    // empty answer means cancelled and keeps the current name.
    const QString scelto = ScegliFile ? ScegliFile(attuale)
                                      : QFileDialog::getSaveFileName(this, QStringLiteral("Selezione nome file da generare"),
                                                                     attuale, QStringLiteral("*.TXT"), nullptr,
                                                                     QFileDialog::DontConfirmOverwrite);
    if (!scelto.isEmpty()) EditFile->setText(scelto);
}

void TExpRibaForm::ButtonEsportaClick()
{
    if (Record.isEmpty()) {
        Avviso(QStringLiteral("Nessun dato da esportare"));
        return;
    }
    const QString destinazione = EditFile->text().trimmed();
    const QFileInfo info(destinazione);
    // Only the folder has to exist. A name without a path is resolved against the working
    // directory of the process, so it passes this test and the file goes there.
    if (destinazione.isEmpty() || !TFile::EsisteDirectory(info.absolutePath())) {
        Avviso(QStringLiteral("Il percorso impostato non esiste"));
        return;
    }
    if (info.exists() &&
        !Conferma(QStringLiteral("Attenzione: il file di destinazione è già esistente.\rSovrascrivere il file?"),
                  TPredefinito::No))
        return;
    // Written whole or not at all.
    QSaveFile f(destinazione);
    // QSaveFile writes to a temporary file that replaces the destination at commit. If any of the
    // three steps fails, an existing file keeps its old content, and the window stays open for
    // another attempt.
    if (!f.open(QIODevice::WriteOnly) || f.write(TestoFileRiba(Record)) < 0 || !f.commit()) {
        Errore(QStringLiteral("Impossibile scrivere il file ") + destinazione + QStringLiteral(":\r") + f.errorString());
        return;
    }
    // Runs after the commit, so a bill is not marked for a file that could not be written.
    // isHidden reports the caller's explicit choice to hide the box.
    if (!CheckSegnaEmessa->isHidden() && CheckSegnaEmessa->isChecked()) segnaEmessa();
    Informazione(QStringLiteral("Esportazione file terminata"));
    setModalResult(plat::mrOk);
}

bool TExpRibaForm::segnaEmessa()
{
    plat::Database& db = (*modulo_)->Contesto()->IBDatabase1;
    try {
        TransazionePropria t(&db);
        TAmbitoScrittura scrittura(db, t.tr);
        // The session is part of the key because the same instalment can be present in more than
        // one session; without it, other users' rows could be marked.
        const QString sql = QStringLiteral("UPDATE EDITASCA SET EMESSARICHIESTAPAGAMENTO = 1 "
                                           "WHERE CODICESESSIONE = :CODICESESSIONE AND CODICEINTERNO = :CODICEINTERNO");
        for (qint32 chiave : effetti_)
            scrittura.Esegui(sql, {{QStringLiteral("CODICESESSIONE"), sessione_}, {QStringLiteral("CODICEINTERNO"), chiave}});
        // Reached once every update has run, so all the bills are marked in one transaction; an
        // exception on the third of five skips both confirmation and commit.
        scrittura.Conferma();
        t.tr.commit();
        return true;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il settaggio di \"emessa richiesta pagamento\":\r") +
               plat::exceptionText(std::current_exception()));
        return false;
    }
}

// Runs whatever the outcome, so a folder chosen and then left with "Chiudi" is remembered as well.
// An empty path does not overwrite the stored one.
void TExpRibaForm::onClose(plat::CloseAction&)
{
    const QString cartella = TFile::EstraiPercorso(EditFile->text().trimmed(), true);
    if (!cartella.isEmpty()) (*modulo_)->Contesto()->SettaValoreTabX(QStringLiteral("PercorsoExportRIBA"), cartella, false);
}

} // namespace warf
