/*
 * Exports the rows of ANAMAG to semicolon-separated files, sends them by FTP, starts a helper
 * program with the configured script as its argument and records the run in STOWEB. One click
 * takes these steps in order under a mark kept in the database: the settings are checked, the rows
 * are read and turned into bytes by the free functions, and only then is the network used. The
 * settings dialog and the export meet only through the EW_ values of the TTabXForm context, which
 * the export reads again at each run. The maintenance command rewrites descriptions in one
 * server-side block and shares just the window with the export.
 */
#include "channels/web/export/ExportWeb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <memory>

#include "channels/web/JovWeb.h"
#include "channels/web/SincroMagazzino.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/FrameDialog.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileIntero.h"
#include "framework/util/TestoFTE.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A value that cannot break its line.
QString campo(const QString& t)
{
    QString v = t;
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    // The pair goes first so that a CR LF becomes one blank; after the single characters it would
    // have become two. "a;b\r\nc" comes out as "a,b c".
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// Reads a yes/no setting: "1", with or without blanks around it, is on; any other text, an empty
// one included, is off. The settings dialog writes "1" and "0".
bool acceso(const QString& t) { return t.trimmed() == QLatin1String("1"); }

} // namespace

QByteArray RigheWeb(const std::vector<QStringList>& righe, bool chiuse)
{
    QByteArray out;
    for (const QStringList& r : righe) {
        QString l;
        for (int i = 0; i < r.size(); ++i) {
            // The values "a" and "b" give "a;b;" when closed and "a;b" when joined. An empty value
            // still leaves its separator, so the later fields keep their position.
            if (i > 0 && !chiuse) l += QLatin1Char(';');
            l += campo(r[i]);
            if (chiuse) l += QLatin1Char(';');
        }
        // Converted once the row is complete. The separators and the CR LF are ASCII, which
        // Windows-1252 leaves unchanged.
        out += CodificaWindows1252(l) + "\r\n";
    }
    return out;
}

// Only declares: the database changes when a caller applies the schema, as Inizializzazione does.
// The table, its columns and the generator are named again in the INSERT of ButtonExportClick, so
// the two must change together.
void DichiaraSchemaExportWeb(Schema& s)
{
    TableDecl& t = s.table(QStringLiteral("STOWEB"));
    t.columns = {ColumnDecl{QStringLiteral("ID"), QStringLiteral("INTEGER"), true, QString()},
                 ColumnDecl{QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP"), false, QString()},
                 ColumnDecl{QStringLiteral("TOTARTICOLIEXP"), QStringLiteral("INTEGER"), false, QString()}};
    t.primaryKey = {QStringLiteral("ID")};
    t.primaryKeyName = QStringLiteral("STOWEB_CHIAVEPRIMARIA");
    // Two exports at the same moment take two ids.
    s.generator(QStringLiteral("IDSTOWEBCOUNTER"));
    // The mark of a running export.
    DichiaraTabellaMarche(s);
}

QString NumeroWeb(double v)
{
    // Negative zero compares equal to 0 as well, so it gives the same unsigned "0".
    if (v == 0) return QStringLiteral("0");
    // QString::number ignores the user's locale, so the decimal mark is a point under any regional
    // setting. Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 prints as
    // "0.3", and 12.50 as "12.5".
    return QString::number(v, 'g', 15);
}

QByteArray FileArticoliWeb(const std::vector<TArticoloWeb>& articoli)
{
    std::vector<QStringList> r;
    r.reserve(articoli.size());
    for (const TArticoloWeb& a : articoli) {
        // The file has no header line, so the position of a field is its only name. Adding or
        // dropping a value here shifts all those after it.
        QStringList c = {a.Codice, a.Estensione, a.Codice2, a.Descrizione1, a.Descrizione2, a.Udm};
        for (const QString& x : a.Classificazioni) c << x;
        c << NumeroWeb(a.PrezzoListinoFornitore) << NumeroWeb(a.PrezzoVendita);
        // i is the one-based position in the line: twelve texts and two prices fill 1 to 14, these
        // fixed zeros 15 to 20, and the four related codes 21 to 24.
        for (int i = 15; i <= 20; ++i) c << QStringLiteral("0");
        c << a.CodicePrecedente << a.EstCodicePrecedente << a.CodiceSostituente << a.EstCodiceSostituente;
        r.push_back(c);
    }
    return RigheWeb(r, true);
}

// The values "A" and "Alfa" become the line "A;Alfa;". No rows at all give an empty file, not an
// error.
QByteArray FileClassificazioniWeb(const std::vector<std::array<QString, 2>>& classi)
{
    std::vector<QStringList> r;
    for (const auto& c : classi) r.push_back({c[0], c[1]});
    return RigheWeb(r, true);
}

// Reads and updates the rows inside the server, so no article travels to the client and the two
// totals come back as the block's single row. A description that already ends with the suffix is
// skipped, so a second run does not append it twice. A NULL description is skipped too, and
// neither kind is counted.
TEsitoCompatibile AssegnaCompatibile(plat::Database& db)
{
    std::unique_ptr<plat::Transaction> tr = AvviaTransazioneNoWait(db);
    plat::Statement st(&db, tr.get());
    // The suffix is 12 characters and D holds 50, so 38 is the longest description that takes it
    // whole: 38 + 12 = 50. One of 39 loses its last character and counts in both totals. The
    // limits 11, 12, 38 and 39 all follow from these two lengths and must change with them.
    st.setSql(QStringLiteral(
        "EXECUTE BLOCK RETURNS (ELABORATI INTEGER, TRONCATI INTEGER) AS\n"
        "DECLARE VARIABLE I INTEGER;\n"
        "DECLARE VARIABLE D VARCHAR(50);\n"
        "BEGIN\n"
        "  ELABORATI = 0; TRONCATI = 0;\n"
        "  FOR SELECT ID, DESCRIZIONE1 FROM ANAMAG WHERE ESTENSIONE IN ('12', '13') INTO :I, :D DO\n"
        "  BEGIN\n"
        "    IF (D IS NOT NULL AND NOT (CHAR_LENGTH(D) > 11 AND RIGHT(D, 12) = '-COMPATIBILE')) THEN\n"
        "    BEGIN\n"
        "      ELABORATI = ELABORATI + 1;\n"
        "      IF (CHAR_LENGTH(D) < 39) THEN D = D || '-COMPATIBILE';\n"
        "      ELSE\n"
        "      BEGIN\n"
        "        TRONCATI = TRONCATI + 1;\n"
        "        D = LEFT(D, 38) || '-COMPATIBILE';\n"
        "      END\n"
        "      UPDATE ANAMAG SET DESCRIZIONE1 = :D WHERE ID = :I;\n"
        "    END\n"
        "  END\n"
        "  SUSPEND;\n"
        "END"));
    TEsitoCompatibile e;
    try {
        st.execQuery();
        e.Elaborati = st.field(0).asInteger();
        e.Troncati = st.field(1).asInteger();
        // The commit comes after the totals are read, so a failure while reading them undoes the
        // updates as well.
        st.close();
        tr->commit();
    } catch (...) {
        // The exception may come from the commit itself, so the transaction is asked whether it is
        // still open before the rollback. The error then goes on to the caller; ButtonAssegnaClick
        // shows its text in the memo.
        if (tr->inTransaction()) tr->rollback();
        throw;
    }
    return e;
}

// ---------------------------------------------------------------- the window

TExportWebForm::TExportWebForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("ExportWebForm"));
    resize(720, 560);
    // Widgets are created without a parent and get one when their layout is installed in the
    // window or in a group, so Qt deletes them with the window and no delete is needed here.
    auto* l = new QVBoxLayout(this);
    auto* export_ = new QGroupBox(QStringLiteral("Export"));
    auto* le = new QVBoxLayout(export_);
    auto* comandi = new QHBoxLayout;
    ButtonExport = new QPushButton(QStringLiteral("&Export"));
    ButtonImpostazioni = new QPushButton(QStringLiteral("&Impostazioni"));
    CheckBoxClassGrupp = new QCheckBox(QStringLiteral("Esporta anche classi e gruppi"));
    comandi->addWidget(ButtonExport);
    comandi->addWidget(ButtonImpostazioni);
    comandi->addWidget(CheckBoxClassGrupp);
    comandi->addStretch();
    le->addLayout(comandi);
    MemoRiepilogo = new QPlainTextEdit;
    MemoRiepilogo->setReadOnly(true);
    le->addWidget(MemoRiepilogo, 1);
    l->addWidget(export_, 2);
    auto* manutenzioni = new QGroupBox(QStringLiteral("Manutenzioni Tevarin"));
    auto* lm = new QVBoxLayout(manutenzioni);
    ButtonAssegna = new QPushButton(QStringLiteral("Assegna \"-COMPATIBILE\" ai codici con estensione 12 e 13"));
    lm->addWidget(ButtonAssegna, 0, Qt::AlignLeft);
    MemoAssegnazione = new QPlainTextEdit;
    MemoAssegnazione->setReadOnly(true);
    lm->addWidget(MemoAssegnazione, 1);
    l->addWidget(manutenzioni, 1);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"));
    l->addWidget(ButtonChiudi, 0, Qt::AlignRight);
    connect(ButtonExport, &QPushButton::clicked, this, &TExportWebForm::ButtonExportClick);
    connect(ButtonAssegna, &QPushButton::clicked, this, &TExportWebForm::ButtonAssegnaClick);
    connect(ButtonImpostazioni, &QPushButton::clicked, this, &TExportWebForm::ButtonImpostazioniClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, &QWidget::close);
    // Both commands change what the site or the register holds.
    ComandiScrittura({ButtonExport, ButtonAssegna});
    Inizializzazione();
}

// The cast is not checked at run time: it holds only while the window is opened on a
// TDataModuleWarf, which is what the factory in ApriElabExportWebFormX creates.
TDataModuleWarf* TExportWebForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Runs at the end of the constructor. It puts user, company and warehouse in the title, then
// applies the tables the export needs. A database error in that second step does not keep the
// window from opening, since the settings can still be edited without the history table.
void TExportWebForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    setCaption(QStringLiteral("Export Web - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta +
               QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") + descrizione +
               QLatin1Char(')'));
    Schema s;
    DichiaraSchemaExportWeb(s);
    try {
        applySchema(ctx->IBDatabase1, s);
    } catch (const plat::DbError&) {
        // The history is there already, or cannot be made now: the export
        // says so when it records its run.
    }
}

void TExportWebForm::ButtonImpostazioniClick()
{
    // The result of exec() is not needed: on OK the dialog has stored the values itself, and the
    // next export reads them afresh.
    TImpExportWebForm f(this, Contesto());
    f.exec();
}

// Until the files are written, a handled failure shows a message and ends the run before the
// network is used. From the upload on, problems no longer undo anything: upload failures go to the
// memo, and a helper that cannot start ends the run before the history row is written.
void TExportWebForm::ButtonExportClick()
{
    if (!ModificaConsentita()) return;
    MemoRiepilogo->clear();
    // Reset before the question, so that the count of an earlier run is not left standing for one
    // the user declines or that fails.
    UltimiEsportati = -1;
    if (!Conferma(QStringLiteral("Effettuare l'esportazione?"))) return;
    TTabXForm* ctx = Contesto();
    // One export at a time: the files and the upload are shared by every user.
    TMarcaInCorso marca(ctx->IBDatabase1, QStringLiteral("EXPORTWEB"), 0, ctx->GetNumUser());
    try {
        // Taken after the confirmation, so a user who leaves the question open does not keep the
        // others out, and before the settings are read and any file is written.
        if (marca.Prendi(QStringLiteral("Export Web")) == TMarcaInCorso::TEsito::Occupata) {
            Avviso(QStringLiteral("Esportazione già in corso da parte di un altro utente: riprovare quando sarà terminata"));
            return;
        }
    } catch (const plat::DbError& e) {
        Errore(QStringLiteral("Impossibile avviare l'esportazione:\r") + e.text());
        return;
    }
    // Trimmed here because the dialog stores what was typed as it stands; a stray blank would
    // otherwise become part of a path or a host name.
    auto impostazione = [&](const char* nome) { return ctx->ValoreTabX(QString::fromLatin1(nome), false).trimmed(); };
    const QString destinazione = impostazione("EW_DESTINAZFILE");
    if (destinazione.isEmpty()) {
        Avviso(QStringLiteral("Specificare nelle impostazioni il percorso e nome del file da esportare"));
        return;
    }
    bool tipoValido = false;
    const QString tipo = impostazione("EW_TIPOFTP");
    // An empty setting means type 0 and toInt is not called, so tipoValido stays false; this is
    // why the check below also tests for an empty text. A value such as "abc" stops the run here
    // instead of passing as 0.
    const int tipoFtp = tipo.isEmpty() ? 0 : tipo.toInt(&tipoValido);
    if (!tipo.isEmpty() && !tipoValido) {
        Errore(QStringLiteral("Il tipo di accesso FTP delle impostazioni (\"") + tipo +
               QStringLiteral("\") non è un numero intero"));
        return;
    }
    const bool classiGruppi = CheckBoxClassGrupp->isChecked();
    const QFileInfo catalogo(destinazione);
    // A destination of "/dati/web/cat.csv" gives the folder "/dati/web/" here and the name
    // "cat.csv" from fileName(). The class and group files go to the same folder.
    const QString cartella = catalogo.absolutePath() + QLatin1Char('/');

    // The files, each whole or not at all.
    qint64 esportati = 0;
    try {
        std::vector<TArticoloWeb> articoli;
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        // The loop below reads the columns by number, so their order is tied to it. STATUS IS NULL
        // needs a test of its own, because NULL IN (0, 3) is not true in SQL.
        st.setSql(QStringLiteral(
            "SELECT CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
            "CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, CLASSIFICAZIONE6, PREZZOLISTINOFORNITORE, PREZZOVENDITA, "
            "CODICEPRECEDENTE, ESTCODICEPRECEDENTE, CODICESOSTITUENTE, ESTCODICESOSTITUENTE FROM ANAMAG "
            "WHERE STATUS IS NULL OR STATUS IN (0, 3) ORDER BY CODICE, ESTENSIONE"));
        for (st.execQuery(); !st.eof(); st.next()) {
            auto t = [&](int i) { return st.field(i).isNull() ? QString() : st.field(i).asString(); };
            auto n = [&](int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); };
            // Filled by position, in the order of the struct's members: columns 0 to 5 are texts,
            // 6 to 11 the classifications, 12 and 13 the prices, 14 to 17 the previous and
            // substitute codes. A member moved in TArticoloWeb must be moved here and in the
            // SELECT.
            TArticoloWeb a{t(0), t(1), t(2), t(3), t(4), t(5), {t(6), t(7), t(8), t(9), t(10), t(11)}, n(12), n(13),
                           t(14), t(15), t(16), t(17)};
            articoli.push_back(std::move(a));
        }
        st.close();
        // The file is touched only after the query has ended and the whole content is in memory,
        // so a database error while reading the articles leaves the previous catalogue in place.
        ScriviFileIntero(destinazione, FileArticoliWeb(articoli));
        esportati = qint64(articoli.size());
        if (classiGruppi) {
            for (const auto& [tabella, file] : {std::pair{"CLASSIFICAZIONE1", "Classi.csv"}, std::pair{"CLASSIFICAZIONE2", "Gruppi.csv"}}) {
                std::vector<std::array<QString, 2>> classi;
                // A table name cannot be an SQL parameter, so it is put into the text, from the
                // fixed list above. The statement is the one used for the articles, closed before
                // it takes new text.
                st.setSql(QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM %1").arg(QString::fromLatin1(tabella)));
                for (st.execQuery(); !st.eof(); st.next())
                    classi.push_back({st.field(0).isNull() ? QString() : st.field(0).asString(),
                                      st.field(1).isNull() ? QString() : st.field(1).asString()});
                st.close();
                ScriviFileIntero(cartella + QString::fromLatin1(file), FileClassificazioniWeb(classi));
            }
        }
    } catch (const ErroreIO& e) {
        Errore(e.text());
        return;
    } catch (const plat::DbError& e) {
        Errore(e.text());
        return;
    }
    // Set only when all the requested files are written: a failure in the class or group file
    // leaves it at -1 too.
    UltimiEsportati = esportati;

    // The upload; its failures are lines of the memo.
    auto invio = std::make_unique<TJovWebForm>(this);
    invio->UserFTP = impostazione("EW_USERFTP");
    // Read through the protected counterpart of ValoreTabX, matching how the dialog stores it, and
    // not trimmed here, since a blank can belong to a password.
    invio->PwdFTP = ValoreTabXProtetto(ctx, QStringLiteral("EW_PWDFTP"));
    invio->Host = impostazione("EW_HOST");
    invio->HostFTP = impostazione("EW_HOSTFTP");
    invio->TipoFTP = tipoFtp;
    // With another type Passivo keeps the value the object was created with.
    if (tipoFtp == TJovWebForm::MotoreIndy) invio->Passivo = acceso(impostazione("EW_PASSIVO"));
    invio->InChiaroConsentito = acceso(impostazione(ImpostazioneInChiaro));
    if (invio->Connetti(MemoRiepilogo)) {
        invio->CambiaDir(impostazione("EW_DIR"), MemoRiepilogo);
        invio->InviaFiles(cartella, catalogo.fileName(), MemoRiepilogo);
        // The class and group files are sent only if this run wrote them, so copies left in the
        // folder by an earlier run are not uploaded again.
        if (classiGruppi) {
            invio->InviaFiles(cartella, QStringLiteral("Classi.csv"), MemoRiepilogo);
            invio->InviaFiles(cartella, QStringLiteral("Gruppi.csv"), MemoRiepilogo);
        }
    }
    // Outside the if, so it is also called when the connection did not succeed.
    invio->Disconnetti(MemoRiepilogo);

    // The site processes what it received, whether the upload went or not.
    try {
        AvviaEseguibile(plat::programFolder() + QStringLiteral("Pingora"), {impostazione("EW_ACQFILE")});
    } catch (const ErroreTrasferimento& e) {
        Errore(e.testo());
        return;
    }
    invio.reset();

    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        // With nowait a lock conflict is an immediate error instead of a wait, and the handler
        // below reports it.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement ins(&ctx->IBDatabase1, &tr);
        // The server turns 'NOW' into its own current time, so the clock of the user's machine
        // does not matter. Generators work outside transactions: an insert that fails leaves a gap
        // in the ids.
        ins.setSql(QStringLiteral("INSERT INTO STOWEB (ID, DATAORA, TOTARTICOLIEXP) VALUES (GEN_ID(IDSTOWEBCOUNTER, 1), "
                                  "'NOW', :TOT)"));
        ins.setParam(QStringLiteral("TOT"), esportati);
        ins.execute();
        tr.commit();
    } catch (const plat::DbError&) {
        Errore(QStringLiteral("Errore interno di INSERT: impossibile storicizzare l'esportazione"));
    }
    // Released before the closing message, so the mark is not held while that message is on the
    // screen.
    marca.Rilascia();
    Informazione(QStringLiteral("Export effettuato"));
}

void TExportWebForm::ButtonAssegnaClick()
{
    if (!ModificaConsentita()) return;
    if (!Conferma(QStringLiteral("Avviare l'elaborazione?"))) return;
    MemoAssegnazione->clear();
    const QList<QGroupBox*> pannelli = findChildren<QGroupBox*>();
    // The group boxes contain the command buttons, so neither command can be started from here
    // during the work. The same list is used below to switch them on again, after success and
    // after a database error alike.
    for (QGroupBox* p : pannelli) p->setEnabled(false);
    std::unique_ptr<TFrameDialog> attesa(CreaFrameDialog(this, QStringLiteral("Elaborazione in corso"), false));
    bool riuscita = false;
    try {
        const TEsitoCompatibile e = AssegnaCompatibile(Contesto()->IBDatabase1);
        const QLocale it(QLocale::Italian);
        // The Italian locale groups the thousands with a point: 1234 is shown as "1.234".
        MemoAssegnazione->appendPlainText(QStringLiteral("- Totale articoli elaborati: ") + it.toString(e.Elaborati));
        MemoAssegnazione->appendPlainText(QString::fromUtf8("- Totale articoli dove è avvenuta troncatura descrizione: ") +
                                          it.toString(e.Troncati));
        riuscita = true;
    } catch (const plat::DbError& e) {
        MemoAssegnazione->setPlainText(e.text());
    }
    // The wait dialog goes away before the outcome is shown, so the two do not overlap.
    attesa.reset();
    for (QGroupBox* p : pannelli) p->setEnabled(true);
    if (riuscita)
        Informazione(QStringLiteral("Elaborazione completata"));
    else
        Errore(QStringLiteral("Elaborazione fallita"));
}

// ---------------------------------------------------------------- settings

TImpExportWebForm::TImpExportWebForm(QWidget* owner, TTabXForm* contesto) : QDialog(owner), ctx_(contesto)
{
    setWindowTitle(QStringLiteral("Impostazioni export web"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int riga = 0;
    // Adds one row, a button and its edit, and sets the member through the reference to its
    // pointer. The button moves the focus to the edit, and is returned so that a row can be given
    // another action. Auto-default is off because QDialog would otherwise let Enter press one of
    // these buttons instead of OK.
    auto voce = [&](const QString& titolo, QLineEdit*& edit) {
        auto* b = new QPushButton(titolo);
        b->setAutoDefault(false);
        edit = new QLineEdit;
        g->addWidget(b, riga, 0);
        g->addWidget(edit, riga, 1);
        ++riga;
        connect(b, &QPushButton::clicked, edit, [edit] { edit->setFocus(); });
        return b;
    };
    // The row is hidden but its edit still exists: CaricaParametri fills it and OKBtnClick writes
    // it back, so the stored EW_HOST, which the export reads, survives an OK.
    voce(QStringLiteral("Host HTTP"), EditHostHttp)->hide();
    EditHostHttp->hide();
    voce(QStringLiteral("Host FTP"), EditHostFtp);
    voce(QStringLiteral("Nome Utente"), EditUser);
    voce(QStringLiteral("Password"), EditPwd);
    EditPwd->setEchoMode(QLineEdit::Password);
    voce(QStringLiteral("Directory FTP"), EditDir);
    voce(QStringLiteral("Directory HTTP"), EditWWWDir);
    QPushButton* script = voce(QStringLiteral("Script php su web di elaborazione"), EditAcqFile);
    // Removes the focus action that voce connected, so that only the handler below runs on a
    // click.
    disconnect(script, nullptr, nullptr, nullptr);
    connect(script, &QPushButton::clicked, this, [this, script] {
        QToolTip::showText(script->mapToGlobal(QPoint(0, script->height())),
                           QStringLiteral("Indicare l'indirizzo http completo dello script, ad esempio "
                                          "https://www.sito.it/scambio/aggCatalogo.php"),
                           script);
        EditAcqFile->setFocus();
    });
    QPushButton* file = voce(QStringLiteral("Percorso e nome file da esportare"), EditPercorsoFileDestSms);
    disconnect(file, nullptr, nullptr, nullptr);
    connect(file, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Percorso e nome file da esportare"),
                                                       EditPercorsoFileDestSms->text());
        // A cancelled choice returns an empty name and leaves the path as it was.
        if (!f.isEmpty()) EditPercorsoFileDestSms->setText(f);
    });
    l->addLayout(g);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo Accesso"));
    auto* lt = new QHBoxLayout(tipo);
    RadioTipoFTP = new QButtonGroup(this);
    for (const auto& [i, t] : {std::pair{0, "NMFtp"}, std::pair{1, "Indy"}}) {
        auto* r = new QRadioButton(QString::fromLatin1(t));
        // The button ids 0 and 1 are the very numbers stored in EW_TIPOFTP, so reordering the list
        // must not change them.
        RadioTipoFTP->addButton(r, i);
        lt->addWidget(r);
    }
    l->addWidget(tipo);
    CheckPassivo = new QCheckBox(QStringLiteral("FTP Passivo"));
    CheckAbilitaPHP = new QCheckBox(QStringLiteral("Abilita PHP"));
    l->addWidget(CheckPassivo);
    l->addWidget(CheckAbilitaPHP);
    auto* bottoni = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    bottoni->addStretch();
    bottoni->addWidget(OKBtn);
    bottoni->addWidget(CancelBtn);
    l->addLayout(bottoni);
    connect(OKBtn, &QPushButton::clicked, this, &TImpExportWebForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
    CaricaParametri();
    // The settings are the company's: a read-only user only reads them.
    OKBtn->setEnabled(!DirittiUtente(ctx_).SolaLettura());
}

void TImpExportWebForm::CaricaParametri()
{
    auto v = [&](const char* nome) { return ctx_->ValoreTabX(QString::fromLatin1(nome), false); };
    EditHostHttp->setText(v("EW_HOST"));
    EditHostFtp->setText(v("EW_HOSTFTP"));
    EditUser->setText(v("EW_USERFTP"));
    EditPwd->setText(ValoreTabXProtetto(ctx_, QStringLiteral("EW_PWDFTP")));
    // Only "1" selects the second button; an empty or unknown value falls back to the first, so
    // one of the two is checked after loading. A text the export refuses, such as "abc", is thus
    // replaced by "0" at the next OK.
    RadioTipoFTP->button(v("EW_TIPOFTP").trimmed() == QLatin1String("1") ? 1 : 0)->setChecked(true);
    CheckPassivo->setChecked(acceso(v("EW_PASSIVO")));
    CheckAbilitaPHP->setChecked(acceso(v("EW_ABILITA")));
    EditDir->setText(v("EW_DIR"));
    EditWWWDir->setText(v("EW_WWWDIR"));
    EditAcqFile->setText(v("EW_ACQFILE"));
    EditPercorsoFileDestSms->setText(v("EW_DESTINAZFILE"));
}

// Writes back the same names that CaricaParametri reads; a setting added to one must be added to
// the other, or its edit would not keep its value.
void TImpExportWebForm::OKBtnClick()
{
    auto s = [&](const char* nome, const QString& valore) { ctx_->SettaValoreTabX(QString::fromLatin1(nome), valore, false); };
    auto uno = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    s("EW_HOST", EditHostHttp->text());
    s("EW_HOSTFTP", EditHostFtp->text());
    s("EW_USERFTP", EditUser->text());
    SettaValoreTabXProtetto(ctx_, QStringLiteral("EW_PWDFTP"), EditPwd->text());
    // checkedId() is -1 when no button is checked; qMax stores 0 in that case.
    s("EW_TIPOFTP", QString::number(qMax(0, RadioTipoFTP->checkedId())));
    s("EW_PASSIVO", uno(CheckPassivo->isChecked()));
    s("EW_ABILITA", uno(CheckAbilitaPHP->isChecked()));
    s("EW_DIR", EditDir->text());
    s("EW_WWWDIR", EditWWWDir->text());
    s("EW_ACQFILE", EditAcqFile->text());
    s("EW_DESTINAZFILE", EditPercorsoFileDestSms->text());
    accept();
}

// ---------------------------------------------------------------- the export

int ApriElabExportWebFormX(int utente, int idFinestra)
{
    // The two factories belong together: the window gets the slot of the data module, and its DM()
    // relies on the type created here.
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TExportWebForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

// C linkage and default visibility keep the plain name in the library's symbol table, so it can be
// looked up by that name. Renaming it or changing its parameters breaks callers without a compile
// error.
extern "C" __attribute__((visibility("default"))) int32_t ShowElabExportWebFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriElabExportWebFormX(utente, idFinestra);
}
