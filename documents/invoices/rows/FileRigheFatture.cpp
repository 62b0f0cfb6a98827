// The invoice rows in and out of files: the ";" rows file read into new
// rows through the article hook-up, and the export in the format chosen in
// the export dialog. The layouts are the document core's (FileRighe.h).
#include <QDate>
#include <QDir>
#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/rows/IntegrDHLForm.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"

namespace warf {

namespace {

namespace C = ColonneFileRighe;

const QString kQuantita = QStringLiteral("QUANTITA");

// An empty extension thus reaches the row as an invalid QVariant, which is null, and not as an
// empty string.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// One text column of the archive, empty when no row or null.
QString leggi(plat::Database& db, plat::Transaction& tr, const QString& sql,
              const ParametriSql& parametri)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, sql, parametri);
    st.execQuery();
    // No row, a null and a text of blanks all come back as an empty string. Callers cannot tell
    // them apart, and codicePartner treats all three as "no code stored".
    const QString r = st.eof() || st.field(0).isNull() ? QString() : st.field(0).asString().trimmed();
    st.close();
    return r;
}

} // namespace

void TFrameFattureTestoEdit::ButtonImportDaFileHelpClick()
{
    // The invoice's file has no price columns: the short layout.
    Informazione(TestoAiutoFileRighe(false));
}

void TFrameFattureTestoEdit::ButtonImportDaFileClick()
{
    if (!testo_ || TestoSolaLettura || testo_->RigheTrattenute) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    // The row being typed is posted before the file is asked for, so it is closed even if the user
    // then cancels.
    if (t.isEditing()) t.post();
    const QString percorso =
        ChiediFileRighe(this, ModuloDoc, QStringLiteral("Import fatture da file"), false, ScegliFileImportRighe);
    if (percorso.isEmpty()) return;
    TFileCSVRead file;
    file.NomeFile = percorso;
    try {
        file.Apri();
    } catch (const ErroreIO& e) {
        Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) + QStringLiteral(": ") +
               e.text() + QStringLiteral(". Nessuna riga importata."));
        return;
    }
    // Held to the end of the function, so it spans all the rows added and is destroyed on every
    // way out of the loop, the two breaks included.
    const TAggiuntaRighe aggiunta(*this);
    for (; !file.Fine; file.Successiva()) {
        const QString codice = file.Campo(0).trimmed();
        const QString estensione = file.Campo(1).trimmed();
        const QString qta = file.Campo(2).trimmed();
        // The first three columns are code, extension and quantity: "A01;;5" gives A01 with a null
        // extension and quantity 5. "A01;;" is skipped without a message, and the loop's own step
        // moves on to the next line.
        if (codice.isEmpty() || qta.isEmpty()) continue;
        // A quantity that is no number would be stored as nothing: the
        // import stops there, the rows before it stay.
        double quantita = 0;
        if (!NumeroFileRighe(qta, quantita)) {
            // The last good row may still be open, since it is the next NuovaRiga that posts it.
            // It is posted before the message that says the earlier rows were added.
            if (t.isEditing()) t.post();
            Errore(QStringLiteral("Riga ") + QString::number(file.NumeroRiga) + QStringLiteral(": ") +
                   TestoNumeroNonValido(qta) +
                   QString::fromUtf8(" (i numeri vanno scritti con la virgola decimale, senza punti).\r"
                                     "L'importazione si è fermata a questa riga: le righe precedenti sono state "
                                     "aggiunte; correggere il file e importare le righe restanti."));
            break;
        }
        // The row before is posted by the new row's own step, which shows
        // the fields once, on the new row.
        NuovaRiga();
        // If no new row was opened the import stops, because the assignments below would otherwise
        // fall on whatever row is current.
        if (t.state() != plat::Dataset::Insert) break;
        t.fieldByName(C::Codice).setValue(codice);
        t.fieldByName(C::Estensione).setValue(testoONull(estensione));
        t.fieldByName(kQuantita).setValue(quantita);
        // Called after the three values are set, since the purchase bands price the article by the
        // quantity. The result is not looked at: a code that cannot be filled does not stop the
        // import.
        AgganciaArticoloScritto(codice, estensione);
    }
    // The last row has no following NuovaRiga to post it.
    if (t.isEditing()) t.post();
    file.Chiudi();
}

void TFrameFattureTestoEdit::ButtonExportFileClick()
{
    if (!testo_ || !ModuloDoc) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    if (t.isEditing()) t.post();
    if (t.recordCount() == 0) {
        Avviso(QStringLiteral("Nessuna riga da esportare"));
        return;
    }
    TSceltaExportRighe scelta;
    TDataModuleLert* dm = ModuloDoc;
    if (!ScegliExportRighe(this, &dm, {}, scelta)) return;
    const TTipoExportRighe tipo = TTipoExportRighe(scelta.Tipo);
    const QString scelto = ChiediFileRighe(this, ModuloDoc, QStringLiteral("Export fatture su file"), true,
                                           ScegliFileExportRighe);
    if (scelto.isEmpty()) return;
    const QString percorso = NomeFileExportRighe(scelto, tipo);
    plat::Database& db = *testo_->Righe().Database();
    plat::Transaction& tr = *testo_->Righe().Transazione();
    try {
        switch (tipo) {
        case TTipoExportRighe::Csv:
            ScriviCsvRighe(percorso, RecordCsvRighe(t, false, kQuantita));
            break;
        case TTipoExportRighe::Excel:
            ScriviFoglioRighe(percorso, FoglioBaseRighe(t, false, false, TitoliGrigliaRighe(t, modello_), kQuantita));
            break;
        case TTipoExportRighe::ExcelEsteso: {
            TNotaFoglioEsteso nota;
            nota.Numero = EditNDoc ? EditNDoc->text().trimmed() : QString();
            // The text must match the pattern in full: "05/03/2024" gives 5 March 2024, while
            // "5/3/24" or an empty field gives an invalid QDate.
            nota.Data = QDate::fromString(EditDataDoc ? EditDataDoc->text().trimmed() : QString(),
                                          QStringLiteral("dd/MM/yyyy"));
            nota.Invio = QDate::currentDate();
            nota.ColonnaQuantita = kQuantita;
            const qint64 id = testo_->IDFattura.toLongLong();
            // The table name cannot be a bound parameter, so it passes through checkedIdentifier
            // before it enters the SQL text; the ID is bound.
            nota.Commenti = leggi(db, tr,
                                  QStringLiteral("SELECT NOTE FROM %1 WHERE ID = :ID")
                                      .arg(checkedIdentifier(testo_->TabellaTestata())),
                                  {{QStringLiteral("ID"), id}});
            const int in = t.fieldIndex(QStringLiteral("NRIGA"));
            // The code stored on the archive's row wins; only when that is empty is one looked up
            // from the row's article and extension. If the table has no NRIGA column a null is
            // bound, which equals nothing in SQL, so the look-up decides then too.
            auto codicePartner = [&](int riga) {
                QString c = leggi(db, tr,
                                  QStringLiteral("SELECT CODICEARTICOLOCLIFOR FROM %1 WHERE CODICEFATTURA = :ID AND "
                                                 "NRIGA = :NRIGA")
                                      .arg(checkedIdentifier(testo_->TabellaRighe())),
                                  {{QStringLiteral("ID"), id},
                                   {QStringLiteral("NRIGA"), in >= 0 ? t.rowValue(riga, in) : QVariant()}});
                const QString codice = TestoValoreRiga(t, riga, C::Codice);
                if (c.isEmpty() && !codice.isEmpty())
                    c = Codice2Articolo(db, tr, codice, TestoValoreRiga(t, riga, C::Estensione));
                return c;
            };
            ScriviFoglioRighe(percorso, FoglioEstesoNotaRighe(t, nota, scelta.CodiceEsportazione, codicePartner));
            break;
        }
        case TTipoExportRighe::DhlShipment:
            EsportaDHLShipment(percorso);
            break;
        default:
            // The other formats of the shared dialog write nothing for an
            // invoice.
            return;
        }
        // Reached only through a break: the default case returns before it, so a format that
        // writes nothing gives no success message and leaves the current row where it was.
        t.first();
        Informazione(QStringLiteral("Export su file effettuato"));
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
    } catch (const std::runtime_error& e) {
        Errore(QString::fromUtf8(e.what()) + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
    }
}

bool TFrameFattureTestoEdit::EsportaDHLShipment(const QString& nomeFile)
{
    if (testo_) EsportaDHLRighe(testo_->Righe().TableTesto, nomeFile);
    return true;
}

} // namespace warf
