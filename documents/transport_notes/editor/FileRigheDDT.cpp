// The rows in and out of files and the generic copy and paste of rows.
// The file layouts are the document core's (FileRighe.h).
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/righe/TipoImportOrd.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "warehouse/data/DMWarf.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

namespace C = ColonneFileRighe;

// Empty text becomes an invalid QVariant, meaning no value, instead of an empty string; other text
// passes unchanged.
QVariant valoreTesto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The description of the article in the register, empty when not there.
QString descrizioneArticolo(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& est)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // COALESCE lets an article stored with a null extension match an empty one. Without it the
    // comparison with null would find no row.
    st.setSql(QStringLiteral("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE AND "
                             "COALESCE(ESTENSIONE, '') = :ESTENSIONE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.setParam(QStringLiteral("ESTENSIONE"), est);
    st.execQuery();
    return st.eof() ? QString() : st.fieldByName(QStringLiteral("DESCRIZIONE1")).asString().trimmed();
}

// The counterparty's code of the stored row, empty when none.
QString codiceCliForRiga(plat::Database& db, plat::Transaction& tr, const QString& tabella, const QString& id,
                         const QVariant& nriga)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // A table name cannot be a bound parameter, so it goes into the text through
    // checkedIdentifier, while the document and row numbers are bound.
    st.setSql(QStringLiteral("SELECT CODICEARTICOLOCLIFOR FROM %1 WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA")
                  .arg(checkedIdentifier(tabella)));
    st.setParam(QStringLiteral("ID"), id.toLongLong());
    st.setParam(QStringLiteral("NRIGA"), nriga);
    st.execQuery();
    return st.eof() ? QString() : st.fieldByName(QStringLiteral("CODICEARTICOLOCLIFOR")).asString().trimmed();
}

} // namespace

// Needs FrameDDTEdit1_1 to exist already, and is meant for a single call: each call appends
// another separator and another pair of actions to the same menu.
void TDDTForm::collegaFileRighe()
{
    // The rows frame's file buttons come with the rows page.
    QMenu* popup = FrameDDTEdit1_1->PopupMenu;
    popup->addSeparator();
    Copiagenerico1 = popup->addAction(QStringLiteral("Copia generico"));
    Copiagenerico1->setObjectName(QStringLiteral("Copiagenerico1"));
    Incollagenerico1 = popup->addAction(QStringLiteral("Incolla generico"));
    Incollagenerico1->setObjectName(QStringLiteral("Incollagenerico1"));
    connect(Copiagenerico1, &QAction::triggered, this, [this] { plat::runGuarded([this] { Copiagenerico1Click(); }, this); });
    connect(Incollagenerico1, &QAction::triggered, this,
            [this] { plat::runGuarded([this] { Incollagenerico1Click(); }, this); });
}

// ---------------------------------------------------------------- import

void TDDTForm::FrameDDTTestoEdit1ButtonImportDaFileHelpClick()
{
    // The note imports the plain layout only (no table, no price options).
    Informazione(TestoAiutoFileRighe(false));
}

// Each usable line of the file becomes one new row of TableTesto: the row is opened, code,
// extension and quantity are set, the article is decoded, then prices or the serial are added
// according to the kind, and the row is posted. Rows are posted one by one, so a stop halfway
// keeps those already added. Nothing is stored in the database here; RigheModificate marks the
// rows as still to be saved.
void TDDTForm::FrameDDTTestoEdit1ButtonImportDaFileClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    plat::MemTable& t = r->TableTesto();
    chiudiRigaInCorso(t);
    int tipo = 0;
    bool maiuscolo = false;
    {
        TTipoImportDDTForm d(this);
        // The block destroys the options dialog before the file is asked for, so its two answers
        // are copied out first. Cancelling leaves without adding rows.
        if (d.showModal() != plat::mrOk) return;
        tipo = d.Tipo();
        maiuscolo = d.Maiuscolo();
    }
    const QString percorso =
        ChiediFileRighe(this, ModuloDocumenti(), QStringLiteral("Import DDT da file"), false, ScegliFileImportRighe);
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
    // Applied to codes, extensions and serials when the user chose capitals; numbers do not pass
    // through it.
    auto grande = [maiuscolo](const QString& s) { return maiuscolo ? s.toUpper() : s; };
    // Kind 1 takes "." as a decimal separator too.
    auto numero = [tipo](QString s, double& d) {
        // For kind 1 "12.5" reaches NumeroFileRighe as "12,5"; for the other kinds the text
        // arrives as written.
        if (tipo == 1) s.replace(QLatin1Char('.'), QLatin1Char(','));
        return NumeroFileRighe(s, d);
    };
    for (; !file.Fine; file.Successiva()) {
        const QString codice = grande(file.Campo(0).trimmed());
        const QString estensione = grande(file.Campo(1).trimmed());
        const QString qta = file.Campo(2).trimmed();
        // A line lacking the code or the quantity is passed over without a message. The continue
        // still runs file.Successiva(), so the loop moves on.
        if (codice.isEmpty() || qta.isEmpty()) continue;
        double quantita = 0;
        if (!numero(qta, quantita)) {
            Errore(QStringLiteral("Riga ") + QString::number(file.NumeroRiga) + QStringLiteral(": ") +
                   TestoNumeroNonValido(qta) +
                   QString::fromUtf8(" (i numeri vanno scritti con la virgola decimale, senza punti).\r"
                                     "L'importazione si è fermata a questa riga: le righe precedenti sono state "
                                     "aggiunte; correggere il file e importare le righe restanti."));
            // A bad quantity ends the whole import, unlike a bad price further down, and the
            // message gives the line so that the user can resume from there.
            break;
        }
        r->NuovaRiga();
        if (t.state() != plat::Dataset::Insert) break;   // rows withheld: nothing can be added
        t.fieldByName(C::Codice).setValue(codice);
        t.fieldByName(C::Estensione).setValue(valoreTesto(estensione));
        t.fieldByName(C::Quantita).setValue(quantita);
        // Code, extension and quantity are already in the row when the article is decoded. Prices
        // and serial are written afterwards, so a value the decoding may have put in those columns
        // gives way to the one from the file.
        r->DecodificaRigaArticolo(codice, estensione);
        // The decoding can change the state of the table. If the row is no longer open for
        // writing, setting further fields or posting would be wrong, so the loop goes to the next
        // line.
        if (t.state() != plat::Dataset::Insert && t.state() != plat::Dataset::Edit) continue;
        if (tipo == 1) {
            int campo = 3;
            for (const QString& colonna : {C::Prezzo, C::Sconto, C::Sconto2, C::Sconto3}) {
                // The counter advances before the empty check, which keeps columns and fields
                // aligned. In "A1;;2;10;;5" the price is 10, the empty field leaves Sconto alone,
                // and 5 goes to Sconto2.
                const QString v = file.Campo(campo++).trimmed();
                double d = 0;
                if (v.isEmpty()) continue;
                if (!numero(v, d)) {
                    Avviso(QStringLiteral("È avvenuto un errore durante l'inserimento del prezzo dell'articolo \"") +
                           codice + QLatin1Char('"'));
                    // Leaves only the loop over the prices. The row stays, with the values read
                    // before the bad one and without those after it.
                    break;
                }
                t.fieldByName(colonna).setValue(d);
            }
            // Comes after the price and the discounts, so that the row's amount is worked out from
            // the final values.
            r->CalcolaImportoRiga();
        } else if (tipo == 2) {
            // For kind 2 the fourth field is the serial instead of a price. For kinds other than 1
            // and 2, whatever follows the quantity is ignored.
            t.fieldByName(C::Seriale).setValue(valoreTesto(grande(file.Campo(3).trimmed())));
        }
        Stato.RigheModificate = true;
        if (t.isEditing()) t.post();
    }
    file.Chiudi();
}

// ---------------------------------------------------------------- export

void TDDTForm::FrameDDTTestoEdit1ButtonExportFileClick()
{
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    plat::MemTable& t = r->TableTesto();
    if (!TestoSolaLettura()) chiudiRigaInCorso(t);
    if (t.recordCount() == 0) {
        Avviso(QStringLiteral("Nessuna riga da esportare"));
        return;
    }
    // The extended sheet looks up the counterparty's codes in the stored rows by NRIGA, so the
    // table on screen has to agree with the database before anything is exported.
    if (Stato.RigheModificate) {
        Avviso(QStringLiteral("È necessario memorizzare prima di effettuare l'esportazione"));
        return;
    }
    // Incoming notes add the workbook of locations and codes.
    TSceltaExportRighe scelta;
    if (!ScegliExportRighe(this, &cellaModulo_,
                           ModoCarico ? QStringList{QStringLiteral("Formato excel ubicaz. cod1 cod2")} : QStringList{},
                           scelta))
        return;
    // The number is cast without a check, so the values the dialog returns must match the
    // enumerators of TTipoExportRighe.
    const TTipoExportRighe tipo = TTipoExportRighe(scelta.Tipo);
    const bool prezzi = scelta.PrezziSconti;
    const QString scelto = ChiediFileRighe(this, dm, QStringLiteral("Export DDT su file"), true, ScegliFileExportRighe);
    if (scelto.isEmpty()) return;
    const QString percorso = NomeFileExportRighe(scelto, tipo);

    try {
        // Each case builds and writes its own file. Leaving with break reaches the success message
        // below; leaving with return skips it.
        switch (tipo) {
        case TTipoExportRighe::Csv:
            ScriviCsvRighe(percorso, RecordCsvRighe(t, prezzi));
            break;
        case TTipoExportRighe::Excel:
        case TTipoExportRighe::ExcelSeriali: {
            // Both workbooks are built by the same call and differ only in the flag for the
            // serials.
            ScriviFoglioRighe(percorso, FoglioBaseRighe(t, prezzi, tipo == TTipoExportRighe::ExcelSeriali,
                                                        TitoliGrigliaRighe(t, r->ModelloGriglia())));
            break;
        }
        case TTipoExportRighe::ExcelEsteso: {
            TNotaFoglioEsteso nota;
            nota.Numero = r->EditNDoc->text().trimmed();
            // The date must be written day first with two-digit day and month; other text gives an
            // invalid QDate, not an error.
            nota.Data = QDate::fromString(r->EditDataDoc->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            nota.Invio = QDate::currentDate();
            nota.Commenti = campoNota(QStringLiteral("NOTE"));
            const int in = t.fieldIndex(QStringLiteral("NRIGA"));
            auto codiceCliFor = [&](int riga) {
                // The code saved with the row comes first. A row without one, or a table without
                // the NRIGA column, falls back to Codice2Articolo, provided the row has an article
                // code.
                QString c = codiceCliForRiga(ctx->IBDatabase1, ctx->IBTransaction1, TabellaRigheDDT, IdDDTCorrente,
                                             in >= 0 ? t.rowValue(riga, in) : QVariant());
                const QString codice = TestoValoreRiga(t, riga, C::Codice);
                if (c.isEmpty() && !codice.isEmpty())
                    c = Codice2Articolo(ctx->IBDatabase1, ctx->IBTransaction1, codice,
                                        TestoValoreRiga(t, riga, C::Estensione));
                return c;
            };
            ScriviFoglioRighe(percorso, FoglioEstesoNotaRighe(t, nota, scelta.CodiceEsportazione, codiceCliFor));
            break;
        }
        case TTipoExportRighe::CsvLogistica1: {
            // This setting picks one of two line layouts: with "BAG" code, serial, description and
            // price, otherwise an empty first field, the description and the serial.
            const bool conPrezzo = dm->ValoreTabX(QStringLiteral("TipoBarcode"), false).trimmed() == QLatin1String("BAG");
            const QString fascia = dm->ValoreTabX(QStringLiteral("FasciaExpLog1"), false).trimmed();
            const int in = t.fieldIndex(QStringLiteral("NRIGA"));
            QStringList righe;
            bool interrotto = false;
            for (int i = 0; i < t.recordCount() && !interrotto; ++i) {
                const QString codice = TestoValoreRiga(t, i, C::Codice);
                if (codice.isEmpty()) continue;
                const QString est = TestoValoreRiga(t, i, C::Estensione);
                QString descrizione = descrizioneArticolo(ctx->IBDatabase1, ctx->IBTransaction1, codice, est);
                // The register's description is preferred; the row's own text is used when the
                // article is not there or has none.
                if (descrizione.isEmpty()) descrizione = TestoValoreRiga(t, i, C::Descrizione);
                const QString seriale = TestoValoreRiga(t, i, C::Seriale);
                if (!conPrezzo) {
                    righe << QLatin1Char(';') + descrizione + QLatin1Char(';') + seriale + QLatin1Char(';');
                    continue;
                }
                const double prezzo = double(r->PrezzoArticoloFascie(fascia, codice, est, QStringLiteral("1"), QString()));
                // A price this close to zero counts as not defined, and the user decides whether
                // to stop. Going on writes the line with that price.
                if (prezzo < 0.0000001) {
                    // The message names the row by its NRIGA, or by its position counted from 1
                    // when the table has no such column.
                    const QString nriga = in >= 0 ? t.rowValue(i, in).toString() : QString::number(i + 1);
                    if (Conferma(QStringLiteral("Attenzione: prezzo fascia non definito per \"") + codice +
                                 QStringLiteral("\" (riga ") + nriga + QStringLiteral(").\rInterrompere l'export?"))) {
                        // The break leaves the loop, but the lines gathered so far are still
                        // written below; only the success message is left out.
                        interrotto = true;
                        break;
                    }
                }
                // Code A1, serial S1, description Vite and price 12.5 give "A1;S1;Vite;12,5;".
                // QString::number writes a point whatever the locale, hence the replacement with a
                // comma.
                righe << codice + QLatin1Char(';') + seriale + QLatin1Char(';') + descrizione + QLatin1Char(';') +
                             QString::number(prezzo, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) +
                             QLatin1Char(';');
            }
            ScriviRigheTesto(percorso, righe);
            if (interrotto) return;
            break;
        }
        case TTipoExportRighe::UbicazioniCodici: {
            TDataModuleWarf* mag = dm->ModuloMagazzino;
            // Without a warehouse module both values stay empty and the lookup of the locations is
            // still made with them.
            const QString magazzino = mag ? mag->MagazzinoCorrente : QString();
            const QString apertura = mag ? mag->IDAperturaCorrente : QString();
            ScriviFoglioRighe(percorso, FoglioUbicazioniRighe(t, scelta.OrdinamentoCodice2, [&](const QString& codice, const QString& est) {
                                  return ArticoloUbicazione(ctx->IBDatabase1, ctx->IBTransaction1, codice, est,
                                                            magazzino, apertura);
                              }));
            break;
        }
        case TTipoExportRighe::CsvLogistica2:
        case TTipoExportRighe::XmlAtom:
        case TTipoExportRighe::DhlShipment:
            // These formats of the shared dialog write nothing for a note.
            return;
        }
        Informazione(QStringLiteral("Export su file effettuato"));
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
    } catch (const plat::DbError& e) {
        // Database errors come from the lookups made while the content is being prepared. In the
        // CsvLogistica1 case the lines are written only after the loop, so such an error comes
        // before any writing.
        Errore(QStringLiteral("Errore durante la lettura degli articoli: ") + e.text() +
               QStringLiteral(". Export interrotto."));
    }
}

// ---------------------------------------------------------------- generic copy and paste

QString TDDTForm::FileCopiaGenerica()
{
    // The name is appended directly, so TempDir has to end with a separator. Copy and paste both
    // take the path from here and must keep doing so to find the same file.
    return Contesto()->GetV(QStringLiteral("TempDir")) + QStringLiteral("Export generico.csv");
}

void TDDTForm::Copiagenerico1Click()
{
    if (ListaVuota()) {
        Informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    // Makes the note selected in the list the current one, and the query below reads the rows of
    // that note.
    IdDDTCorrente = IdListaCorrente();
    TTabXForm* ctx = Contesto();
    std::vector<QStringList> record;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Rows come from the database, not from the table on screen, so unsaved changes are not
        // copied. Rows without an article code are left out, and NRIGA keeps the order of the
        // note.
        st.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, QUANTITAINCIFRE FROM %1 "
                                 "WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> '' ORDER BY NRIGA")
                      .arg(checkedIdentifier(TabellaRigheDDT)));
        st.setParam(QStringLiteral("ID"), IdDDTCorrente.toLongLong());
        // The fields are code, extension and quantity, the order in which Incollagenerico1Click
        // reads them back. All rows are gathered before the file is touched, so a failed read
        // leaves an earlier copy as it was.
        for (st.execQuery(); !st.eof(); st.next())
            record.push_back({st.field(0).asString().trimmed(), st.field(1).asString().trimmed(), st.field(2).asString()});
    } catch (const plat::DbError& e) {
        Errore(QStringLiteral("Impossibile leggere le righe del documento: ") + e.text() +
               QStringLiteral(". Copia non eseguita."));
        return;
    }
    try {
        ScriviCsvRighe(FileCopiaGenerica(), record);
    } catch (const ErroreIO& e) {
        Errore(e.text() + QStringLiteral(". Controllare la cartella temporanea e ripetere la copia."));
        return;
    }
    Informazione(QStringLiteral("Copia eseguita"));
}

void TDDTForm::Incollagenerico1Click()
{
    const QString percorso = FileCopiaGenerica();
    if (!QFile::exists(percorso)) {
        Avviso(QStringLiteral("Attenzione: non è stato trovato il file di appoggio \"") + percorso +
               QStringLiteral("\". Premere prima il tasto Copia generico"));
        return;
    }
    const int i = FrameDDTEdit1_1->ComboTipoDoc->currentIndex();
    // The type chosen in the list's combo decides which register is searched. "F" means suppliers;
    // any other value, or no selection at all, means customers.
    const bool fornitore = i >= 0 && ListaTipiCliFor().value(i) == QLatin1String("F");
    TRichiestaApertura a;
    a.SlotContesto = ModuloDocumenti()->SlotContesto;
    a.Padre = this;
    QString codice;
    // Giving up the search ends the paste before a note is begun, and the copied file stays there
    // for another try.
    if (!ScegliCodice(fornitore ? Finestre::RicercaFornitore : Finestre::RicercaCliente, a, codice)) return;

    // The whole file is read before the new note is begun, so an unreadable file does not leave a
    // note without rows. The block also ends the reader's life well before the file is removed.
    std::vector<QStringList> linee;
    {
        TFileCSVRead file;
        file.NomeFile = percorso;
        try {
            for (file.Apri(); !file.Fine; file.Successiva())
                linee.push_back({file.Campo(0).trimmed(), file.Campo(1).trimmed(), file.Campo(2).trimmed()});
        } catch (const ErroreIO& e) {
            Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) +
                   QStringLiteral(": ") + e.text() + QStringLiteral(". Nessuna riga incollata."));
            return;
        }
        file.Chiudi();
    }
    // Each step shows its own refusals; the paste goes on regardless.
    FrameDDTEdit1_1ButtonNuovoClick();
    // The order matters: the new note first, then the counterparty's code, then the call that
    // attaches it, and only then the rows page, whose table receives the pasted rows.
    FrameDDTEdit2_1->EditCodiceCliente->setText(codice);
    if (fornitore) FrameDDTEdit2_1->AgganciaFornitore();
    else FrameDDTEdit2_1->AgganciaCliente();
    FrameDDTEdit2_1ButtonTestoClick();
    TFrameDDTTestoEdit* r = FrameDDTTestoEdit1;
    plat::MemTable& t = r->TableTesto();
    // The empty row the rows page opens with is not one of the pasted ones.
    chiudiRigaInCorso(t);
    for (const QStringList& l : linee) {
        if (l.value(0).isEmpty() || l.value(2).isEmpty()) continue;
        double quantita = 0;
        // A quantity that cannot be read skips its line without a message and the paste goes on,
        // whereas the import from file stops there.
        if (!NumeroFileRighe(l.value(2), quantita)) continue;
        r->NuovaRiga();
        if (t.state() != plat::Dataset::Insert) break;
        t.fieldByName(C::Codice).setValue(l.value(0));
        t.fieldByName(C::Estensione).setValue(valoreTesto(l.value(1)));
        t.fieldByName(C::Quantita).setValue(quantita);
        r->DecodificaRigaArticolo(l.value(0), l.value(1));
        Stato.RigheModificate = true;
        // The decoding may already have closed the row, and only a row still open is posted.
        if (t.isEditing()) t.post();
    }
    ChiudiRighe();
    // Removed once the rows are closed, whatever number was pasted, so another paste needs a new
    // Copia generico first.
    QFile::remove(percorso);
}

} // namespace warf
