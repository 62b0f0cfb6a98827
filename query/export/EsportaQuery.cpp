// The query window's export command: the export dialog, then the text
// export, the copy into a new table, the spreadsheet libraries and the
// LibreOffice conversion; the plain text export walking the grid's answer
// when the first way fails.
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>

#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/util/File.h"
#include "framework/util/FileCSV.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "query/export/EsportaTesto.h"
#include "query/export/QIBEsp.h"
#include "query/export/SofficeConvertTo.h"

namespace warf {

namespace {

using plat::FieldType;

void avviso(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }
void info(QWidget* w, const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK, 0, w); }

// `estensione` must bring its own dot. With "ORDINI.CSV" and ".xls" the suffix is 3 characters, so
// 10 - 3 - 1 = 6 are kept and the result is "ORDINI.xls". A name without a suffix is simply
// extended.
QString cambiaEstensione(const QString& percorso, const QString& estensione)
{
    const QFileInfo fi(percorso);
    if (fi.suffix().isEmpty()) return percorso + estensione;
    return percorso.left(percorso.size() - fi.suffix().size() - 1) + estensione;
}

// Decides which column positions EsportaNuovo passes to the spreadsheet library as numbers. A
// numeric type left out here would not be listed among them.
bool numerica(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::BigInt || t == FieldType::Float ||
           t == FieldType::Double || t == FieldType::Numeric || t == FieldType::AutoInc;
}

// A separated-text cell of the LibreOffice route.
QString cellaLibreOffice(plat::Field& f)
{
    // A null becomes a bare empty cell, while an empty text falls to the default case and comes
    // out as a pair of quotes.
    if (f.isNull()) return QString();
    const QVariant v = f.value();
    switch (f.dataType()) {
    case FieldType::SmallInt: case FieldType::Integer: case FieldType::BigInt: case FieldType::AutoInc:
        return QString::number(f.asInt64());
    case FieldType::Float: case FieldType::Double: case FieldType::Numeric:
        // The shortest digits that read back as the same number, with a decimal comma: 1234.5 is
        // written 1234,5.
        return QString::number(f.asFloat(), 'g', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
    case FieldType::Date: return f.asDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Timestamp: return f.asDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default: {
        QString t = f.asString();
        // Quotes inside the text are doubled before the outer pair is added, otherwise the first
        // inner quote would end the cell: 5" viti becomes "5"" viti".
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    }
}

// The export dialog shown, its settings stored whatever the user chose.
void apriDialogo(TQIBEspForm& dlg)
{
    dlg.showModal();
    dlg.SalvaImpostazioni();
}

} // namespace

// Failures that EsportaNuovo reports by itself end with a plain return and do not lead to the
// second export; a standard exception does. EsportaVecchio runs outside the try, so its own
// exceptions go on to the caller.
void TIBLQueryForm::ButtonEsportaClick()
{
    try {
        EsportaNuovo();
    } catch (const std::exception& e) {
        // The failure is shown before the plain export is offered again.
        errore(this, QStringLiteral("Operazione fallita:\r") + QString::fromUtf8(e.what()));
        EsportaVecchio();
    }
}

void TIBLQueryForm::EsportaNuovo()
{
    QString nomeFile = NomeFileExport.isEmpty() ? NomeTabella.toUpper() + QStringLiteral(".CSV") : NomeFileExport;
    QString separatore = QStringLiteral(";");
    TQIBEspForm dlg(this, nomeFile, separatore, Company, [this](const QString& k, QString& v) { CaricaParametro(k, v); },
                    [this](const QString& k, const QString& v) { SalvaParametro(k, v); });
    apriDialogo(dlg);
    const int esito = dlg.Esito;
    // 1 exports and confirms with a message, 8 and 10 go on to open the result in the configured
    // program at the end, and any other outcome leaves without exporting.
    if (esito != 1 && esito != 8 && esito != 10) return;
    const QString tipo = dlg.TipoExport;
    plat::Database& db = *TabRispTmp.database();
    // The queries below run in the transaction of the answer, so they read under the same
    // conditions as the grid on screen.
    plat::Transaction& tr = *TransazioneRisposta();
    const QStringList righe = TabRispTmp.RigheSql();
    const QString sql = righe.join(QLatin1Char('\n'));
    // Follows the file that the last step will open: the branches that change the name or the
    // format must update it.
    QString esportato = nomeFile;

    if (tipo == QLatin1String("Testo") || tipo == QLatin1String("ExcelL") || tipo == QLatin1String("ExcelLTesto")) {
        if (tipo != QLatin1String("Testo")) esportato = cambiaEstensione(nomeFile, QStringLiteral(".csv"));
        tr.startIfNeeded();
        qint64 totale = 0;
        // The count feeds the progress bar alone, so a failure is not fatal: the answer is then
        // fetched to its end, to make recordCount cover all its rows.
        try {
            totale = ContaRecordSQL(righe, tr);
        } catch (const std::exception&) {
            TabRispTmp.fetchAll();
            totale = TabRispTmp.recordCount();
        }
        plat::Query q(&db, &tr);
        // The SQL is complete and has nothing to bind, so parameter parsing is off and a colon in
        // a literal stays text.
        q.paramCheck = false;
        q.setSql(sql);
        q.open();
        // Takes every column of a fresh query on the answer's SQL, including those hidden in the
        // grid; EsportaVecchio takes the visible ones.
        std::vector<int> colonne;
        for (int c = 0; c < q.fieldCount(); ++c) colonne.push_back(c);
        TAvanzamentoForm avanzamento(this);
        avanzamento.show();
        TOpzioniEsportaTesto o;
        o.Separatore = separatore;
        o.LunghezzaFissa = dlg.ButtonLunghezzaFissa->isChecked();
        // The order of these options matters, since some depend on the ones above. Headings can be
        // skipped in a text export only, field qualification needs the headings, and clear RTF
        // needs extended memos.
        o.SaltaIntestazioni = dlg.CheckSaltaIntestazioni->isChecked() && tipo == QLatin1String("Testo");
        o.QualificaCampi = dlg.CheckQualificaCampi->isChecked() && !o.SaltaIntestazioni;
        o.MemoEstesi = dlg.MemoEstesi == QLatin1String("Si");
        o.RTFInChiaro = o.MemoEstesi && dlg.CheckRTFInChiaro->isChecked();
        o.TagRitornoCapo = dlg.TagRitornoCapo;
        ScriviEsportazioneTesto(q, colonne, esportato, o, [this](int c) { return motore_->TipoRaggruppamento(c); },
                                [&](int n) {
                                    // Turns rows into a percentage, so 50 of 200 gives 25. The
                                    // test keeps an empty answer from dividing by zero.
                                    if (totale > 0) avanzamento.BarraProgresso->setValue(int(qRound(100.0 * n / totale)));
                                });
        // Gathered while the query is still open, because the field types are read from it. The
        // positions count from 0.
        std::vector<int> numeriche;
        for (int c = 0; c < q.fieldCount(); ++c)
            if (numerica(q.field(c)->dataType())) numeriche.push_back(c);
        q.close();
        avanzamento.close();
        if (tipo == QLatin1String("Testo")) {
            if (esito == 1) info(this, QStringLiteral("EXPORT SU FILE TERMINATO !!!"));
        } else {
            // The UTF-8 copy, then the workbook through Foglix.
            const QString copia = esportato.left(esportato.size() - 4) + QStringLiteral("utf8.csv");
            plat::ProcessOptions po;
            po.workingFolder = TFile::EstraiPercorso(esportato, false);
            const plat::ProcessResult r = plat::runProgram(
                QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("ISO-8859-1"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), esportato}, po);
            if (!r.started) throw ErroreConversione(r.errorText);
            // The name of the copy relies on `esportato` ending in ".csv", which the extension
            // change above ensures: 4 characters are cut, and "ORDINI.csv" gives "ORDINIutf8.csv".
            QFile uscita(copia);
            if (!uscita.open(QIODevice::WriteOnly | QIODevice::Append))
                throw ErroreConversione(QStringLiteral("Impossibile scrivere il file \"%1\"").arg(copia));
            uscita.write(r.output);
            uscita.write(r.errorOutput);
            uscita.close();
            const QString xls = cambiaEstensione(esportato, QStringLiteral(".xls"));
            plat::SiblingLibrary lib;
            if (!lib.load(QStringLiteral("Foglix.dll"))) {
                avviso(this, QStringLiteral("Attenzione: file \"Foglix.dll\" mancante"));
                return;
            }
            const bool testo = tipo == QLatin1String("ExcelLTesto");
            // The two entry points differ in signature as well as in name: the numeric one takes a
            // fourth argument with the column positions. Name and cast have to change together.
            const char* funzione = testo ? "CSVToXLS" : "CSVToXLSNum";
            void* f = lib.resolve(funzione);
            if (!f) {
                avviso(this, QStringLiteral("Attenzione: funzione \"%1\" non trovata nel file \"Foglix.dll\"")
                                 .arg(QString::fromLatin1(funzione)));
                return;
            }
            int risultato = 0;
            // The byte arrays are named variables so that the pointers taken from them stay valid
            // for the whole call.
            const QByteArray a = copia.toUtf8(), b = xls.toUtf8(), s = QByteArrayLiteral(";");
            if (testo) {
                risultato = reinterpret_cast<int (*)(const char*, const char*, const char*)>(f)(a.constData(),
                                                                                               b.constData(), s.constData());
            } else {
                // Numeric columns 0 and 3 become "0;3;", with a separator after the last one too.
                QString posizioni;
                for (int c : numeriche) posizioni += QString::number(c) + QLatin1Char(';');
                const QByteArray p = posizioni.toUtf8();
                risultato = reinterpret_cast<int (*)(const char*, const char*, const char*, const char*)>(f)(
                    a.constData(), b.constData(), s.constData(), p.constData());
            }
            lib.unload();
            // 1 is the only result counted as success by this library. Outcome 8 skips the
            // message, since the workbook is about to be opened.
            if (risultato != 1)
                errore(this, QStringLiteral("ERRORE NELL' EXPORT SU FILE EXCEL!!!"));
            else if (esito != 8)
                info(this, QStringLiteral("EXPORT SU FILE EXCEL TERMINATO !!!"));
            // Both intermediate files go whether or not the conversion worked. From here the
            // result is the workbook, and a failure returns before the program is started on it.
            TFile::Elimina(esportato);
            TFile::Elimina(copia);
            esportato = xls;
            if (risultato != 1) return;
        }
    } else if (tipo == QLatin1String("IB")) {
        // The copy reports its own result, and the return skips the opening step because no file
        // was produced.
        CreaCopiaTabellaExportFDB(dlg.EditNomeFile->text());
        return;
    } else if (tipo == QLatin1String("Excel") || tipo == QLatin1String("ExcelX")) {
        const bool x = tipo == QLatin1String("ExcelX");
        const QString suffisso = x ? QStringLiteral("xlsx") : QStringLiteral("xls");
        const QString funzione = x ? QStringLiteral("ExportXlsXAnsi") : QStringLiteral("ExportXlsAnsi");
        plat::SiblingLibrary lib;
        if (!lib.load(QStringLiteral("Exvarno.dll"))) {
            errore(this, QStringLiteral("Non trovato il file Exvarno.dll"));
            return;
        }
        void* f = lib.resolve(funzione);
        if (!f) {
            errore(this, QStringLiteral("Non trovata funzione %1 nel file Exvarno.dll").arg(funzione));
            return;
        }
        QString percorsoDb = db.databaseName;
        // The .xls function needs a database path that exists on this machine, and the configured
        // name may not be one. The server is then asked for its own path through MON$DATABASE,
        // which is accepted only if the file is found here too. The .xlsx route goes without this
        // check.
        if (!x && !TFile::Esiste(percorsoDb)) {
            plat::Query m(&db, &tr);
            m.setSql(QStringLiteral("SELECT MON$DATABASE_NAME AS FILENAME FROM MON$DATABASE"));
            m.open();
            const QString nome = m.field(0)->asString().trimmed();
            if (!m.field(0)->isNull() && TFile::Esiste(nome)) {
                percorsoDb = nome;
            } else {
                avviso(this, QStringLiteral("Impossibile stabilire correttamente il percorso del database.\rPercorso di "
                                            "riferimento:\r") + percorsoDb + QStringLiteral("\r\rNOTA: verificare la "
                                                                                            "configurazione di dati.ini"));
                return;
            }
        }
        // In order: the SQL, the database path, the folder, the file name and the preset workbook,
        // which is filled for outcome 10 and empty otherwise. The cast below must keep the same
        // order and number.
        const QByteArray a = sql.toUtf8(), b = percorsoDb.toUtf8(), c = dlg.EditPercorso->text().toUtf8(),
                         d = dlg.EditNomeFile->text().toUtf8(),
                         e = (esito == 10 ? dlg.EditExcelPreimpostato->text() : QString()).toUtf8();
        const int risultato = reinterpret_cast<int (*)(const char*, const char*, const char*, const char*, const char*)>(
            f)(a.constData(), b.constData(), c.constData(), d.constData(), e.constData());
        if (!lib.unload())
            errore(this, QStringLiteral("Errore interno nella DLL esterna per la creazione del file ") + suffisso);
        // Here a negative result means failure, unlike the other library, where anything but 1
        // does.
        if (risultato < 0) {
            errore(this, QStringLiteral("ERRORE NELL' EXPORT SU FILE EXCEL!!!"));
            return;
        }
        if (esito == 1) info(this, QStringLiteral("EXPORT SU FILE EXCEL TERMINATO !!!"));
    } else if (tipo == QLatin1String("LibreOfficeXLS") || tipo == QLatin1String("LibreOfficeXLSX")) {
        QString cartella = dlg.EditPercorso->text();
        // The slash is added only to a folder that is not empty; otherwise a bare file name would
        // turn into a path at the root.
        if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
        esportato = cartella + dlg.EditNomeFile->text();
        const bool xlsx = tipo == QLatin1String("LibreOfficeXLSX");
        // Conversion and database errors are shown here and end the command, so they do not lead
        // to the plain export. A false result means the user declined the row limit, and it ends
        // quietly.
        try {
            if (!EsportaLibreOffice(xlsx ? 1 : 0, esportato, dlg.EditEseguibileExcel->text(), xlsx && esito == 10))
                return;
        } catch (const ErroreConversione& e) {
            errore(this, e.text());
            return;
        } catch (const plat::DbError& e) {
            errore(this, e.text());
            return;
        }
        if (esito == 1) info(this, QStringLiteral("Operazione completata"));
    }

    if (esito == 8 || esito == 10) {
        QString programma;
        CaricaParametro(QStringLiteral("Programma riferimento Excel"), programma);
        // The export is already complete at this point: without a configured program only the
        // opening is given up, and the file stays.
        if (programma.isEmpty()) {
            avviso(this, QStringLiteral("Errore: specificare parametro \"Programma riferimento Excel\" nel qorvine.ini"));
            return;
        }
        // With a preset workbook the user is shown that document, which is not the file just
        // written.
        const QString file = tipo == QLatin1String("LibreOfficeXLSX") && esito == 10
                                 ? dlg.EditExcelPreimpostato->text() : esportato;
        plat::startProgram(programma, {file});
    }
}

// The fallback asks for the settings again and writes plain text only; any other type or outcome
// ends it without a message. It walks the dataset already in the grid and does not run the SQL
// again.
void TIBLQueryForm::EsportaVecchio()
{
    QString nomeFile = NomeFileExport.isEmpty() ? NomeTabella.toUpper() + QStringLiteral(".CSV") : NomeFileExport;
    QString separatore = QStringLiteral(";");
    TQIBEspForm dlg(this, nomeFile, separatore, Company, [this](const QString& k, QString& v) { CaricaParametro(k, v); },
                    [this](const QString& k, const QString& v) { SalvaParametro(k, v); });
    apriDialogo(dlg);
    if ((dlg.Esito != 1 && dlg.Esito != 8) || dlg.TipoExport != QLatin1String("Testo")) return;
    std::vector<int> colonne;
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c)
        if (TabRispTmp.field(c)->visible) colonne.push_back(c);
    TOpzioniEsportaTesto o;
    o.Separatore = separatore;
    o.LunghezzaFissa = dlg.ButtonLunghezzaFissa->isChecked();
    o.SaltaIntestazioni = dlg.CheckSaltaIntestazioni->isChecked();
    o.MemoEstesi = dlg.MemoEstesi == QLatin1String("Si");
    o.RTFInChiaro = o.MemoEstesi && dlg.CheckRTFInChiaro->isChecked();
    o.TagRitornoCapo = dlg.TagRitornoCapo;
    // The grid is detached so that it does not follow the cursor row by row. Each disableControls
    // needs its enableControls, or the grid stays frozen.
    TabRispTmp.disableControls();
    try {
        TabRispTmp.first();
        ScriviEsportazioneTesto(TabRispTmp, colonne, nomeFile, o, [this](int c) { return motore_->TipoRaggruppamento(c); });
    } catch (...) {
        // Both ways out go back to the first record and reattach the grid; the rethrow then hands
        // the original exception to the caller.
        TabRispTmp.first();
        TabRispTmp.enableControls();
        throw;
    }
    TabRispTmp.first();
    TabRispTmp.enableControls();
    if (dlg.Esito == 1) info(this, QStringLiteral("EXPORT SU FILE TERMINATO !!!"));
}

// Returns true only once the rows are committed into the new table. Refusals and failures are
// shown to the user here and give false.
bool TIBLQueryForm::CreaCopiaTabellaExportFDB(const QString& nomeTabella)
{
    // The copy creates (and may drop) a table in the company database: a
    // user who reads only may export to files, not here.
    try {
        if (tabX_ && DirittiUtente(tabX_.get()).SolaLettura()) {
            avviso(this, QStringLiteral("Utente abilitato alla sola consultazione: la copia su tabella non è "
                                        "consentita.\rScegliere un'esportazione su file."));
            return false;
        }
    } catch (const std::exception& e) {
        // An error while reading the rights counts as a refusal: nothing is created if they cannot
        // be established.
        errore(this, QStringLiteral("Operazione fallita:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    // Upper case matters twice: a delimited identifier is case sensitive, so "ordini" has to
    // become ORDINI to be reachable without quotes, and the TMP test below then accepts "tmp1" as
    // well.
    const QString nome = nomeTabella.trimmed().toUpper();
    const QString ident = delimitedIdentifier(nome);
    plat::Database& db = *TabRispTmp.database();
    // A transaction of its own, so that the commits and rollbacks below do not end the one the
    // answer is open on.
    plat::Transaction tr(&db);
    tr.start();
    try {
        if (EsisteTabella(nome, db, &tr)) {
            // Only names that begin with TMP may be overwritten, and only after a yes; any other
            // existing table is left alone.
            if (!nome.startsWith(QLatin1String("TMP"))) {
                avviso(this, QStringLiteral("La tabella esiste già: impossibile procedere.\r\rAssegnare un altro nome "
                                            "(si consigliano nomi che iniziano con \"TMP\""));
                tr.rollback();
                return false;
            }
            if (plat::messageDlg(QStringLiteral("La tabella esiste già.\rEssendo che il nome inizia con \"TMP\", può "
                                                "essere sovrascritta: procedo con sovrascrittura?"),
                                 plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes) {
                tr.rollback();
                return false;
            }
            try {
                plat::Statement s(&db, &tr);
                s.setSql(QStringLiteral("DROP TABLE ") + ident);
                s.execute();
                // The drop is committed before the name is used again, since Firebird completes
                // such changes at commit. From here the old table is gone, even if a later step
                // fails.
                tr.commit();
                tr.start();
            } catch (const plat::DbError& e) {
                errore(this, QStringLiteral("Fallita eliminazione tabella:\r") + e.text());
                tr.rollback();
                return false;
            }
        }
        // The answer's columns, with their names, types and sizes.
        QStringList colonne;
        for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
            const plat::FieldDef& d = TabRispTmp.fieldDef(c);
            colonne << delimitedIdentifier(d.name) + QLatin1Char(' ') + TipoSQLDaCampoDataset(d);
        }
        // When the answer dataset offers no fields, the columns come from its SQL, opened in the
        // answer's own transaction.
        if (colonne.isEmpty()) {
            plat::Query q(TabRispTmp.database(), TransazioneRisposta());
            q.paramCheck = false;
            q.setSql(TabRispTmp.RigheSql().join(QLatin1Char('\n')));
            q.open();
            for (int c = 0; c < q.fieldCount(); ++c)
                colonne << delimitedIdentifier(q.fieldDef(c).name) + QLatin1Char(' ') + TipoSQLDaCampoDataset(q.fieldDef(c));
        }
        {
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("CREATE TABLE ") + ident + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
                     QStringLiteral(")"));
            s.execute();
            // The table has to be committed before rows can go into it, so creation and filling
            // are two transactions.
            tr.commit();
            tr.start();
        }
        // The server copies the rows by itself, without passing them through the program. No
        // column list is given, so values go in by position and the created columns must keep the
        // order of the SELECT.
        const QString insert = QStringLiteral("INSERT INTO ") + ident + QLatin1Char(' ') +
                               TabRispTmp.RigheSql().join(QLatin1Char('\n'));
        try {
            plat::Statement s(&db, &tr);
            s.paramCheck = false;
            s.setSql(insert);
            s.execute();
            tr.commit();
        } catch (const plat::DbError&) {
            // The rollback undoes the rows only: the table was committed earlier and stays, empty.
            // The failed statement is saved in the current folder, replacing the one from an
            // earlier failure.
            tr.rollback();
            QFile f(QDir::current().filePath(QStringLiteral("queryib.sql")));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(insert.toUtf8());
            errore(this, QStringLiteral("È avvenuto un errore durante l'esportazione"));
            return false;
        }
    } catch (const std::exception& e) {
        // The exception may come between a commit and the next start, when there is no transaction
        // to roll back.
        if (tr.inTransaction()) tr.rollback();
        errore(this, QStringLiteral("Operazione fallita:\r") + QString::fromUtf8(e.what()));
        return false;
    }
    info(this, QStringLiteral("Export su tabella in formato interbase terminato"));
    return true;
}

// Writes the answer to a temporary CSV, has it converted into `percorsoFile` and removes the CSV.
// False means only that the user refused a shortened sheet; errors leave as exceptions and are
// shown by EsportaNuovo.
bool TIBLQueryForm::EsportaLibreOffice(int formato, const QString& percorsoFile, const QString& programmaExcel,
                                       bool unione)
{
    TSofficeConvertTo conv;
    conv.DirectoryBin = TFile::EstraiPercorso(programmaExcel, true);
    conv.Formato = formato;
    conv.FileOutput = percorsoFile;
    // The CSV is placed next to the output under a name made of date and time down to the
    // millisecond, 17 digits, which keeps it apart from earlier exports.
    conv.FileInput = TFile::EstraiPercorso(percorsoFile, true) +
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".csv");
    plat::Transaction& tr = *TransazioneRisposta();
    tr.startIfNeeded();
    const QStringList righe = TabRispTmp.RigheSql();
    plat::Query q(TabRispTmp.database(), &tr);
    q.paramCheck = false;
    q.setSql(righe.join(QLatin1Char('\n')));
    // Unlike the text export there is no fallback here, because the question on the row limit
    // depends on this count and not just the progress bar.
    const qint64 totale = ContaRecordSQL(righe, tr);
    qint64 limite = -1;
    // An empty question means that the rows fit and the limit stays at -1, which is no limit. A
    // yes accepts a sheet cut at the number of rows the format can hold.
    const QString domanda = DomandaRigheFoglio(formato, unione, totale);
    if (!domanda.isEmpty()) {
        if (plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYesNo, 0, this) != plat::mrYes) return false;
        limite = RigheDatiFoglio(formato, unione);
    }
    // Opened after the question, so a refusal does not run the full query.
    q.open();
    TAvanzamentoForm avanzamento(this);
    // The bar counts rows here, not percent, and stops at the limit when the sheet is cut.
    avanzamento.BarraProgresso->setRange(0, int(limite >= 0 ? limite : totale));
    avanzamento.show();
    {
        // The writer lives in this block so that it is closed and destroyed before the converter
        // reads the file.
        TFileCSVWrite csv;
        csv.NomeFile = conv.FileInput;
        csv.Apri(true);
        const int colonne = q.fieldCount();
        if (unione) {
            QString lettere;
            LettereColonna(colonne, lettere);
            // The first line holds the cell range of the table. It takes row 1 and the headings
            // row 2, so the data ends at rows + 2: with 10 rows and D as last column the range is
            // A2:D12.
            const qint64 scritte = limite >= 0 ? limite : totale;
            csv.SvuotaRiga();
            csv.ImpostaCampo(0, QStringLiteral("A2:%1%2").arg(lettere).arg(scritte + 2));
            csv.ScriviRiga();
        }
        csv.SvuotaRiga();
        for (int c = 0; c < colonne; ++c) csv.ImpostaCampo(c, q.field(c)->fieldName());
        csv.ScriviRiga();
        qint64 n = 0;
        // Ends at the last record or at the accepted limit, whichever comes first, so the rows
        // written agree with the range line above.
        while (!q.eof() && (limite < 0 || n < limite)) {
            csv.SvuotaRiga();
            for (int c = 0; c < colonne; ++c) csv.ImpostaCampo(c, cellaLibreOffice(*q.field(c)));
            csv.ScriviRiga();
            ++n;
            avanzamento.BarraProgresso->setValue(int(n));
            q.next();
        }
        csv.Chiudi();
    }
    q.close();
    avanzamento.close();
    conv.Converti();
    TFile::Elimina(conv.FileInput);
    return true;
}

} // namespace warf
