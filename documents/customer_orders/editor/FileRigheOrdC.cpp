// The order's rows in and out of files: the import from a ";" file, from
// an archive table or from a customer's order file, the layout help, and
// the export in the formats of the export dialog with the mail of the
// logistic file. The file layouts are the document core's (FileRighe.h).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/core/righe/TipoImportOrd.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/customer_orders/editor/FileRigheOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/DistintaOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/ErroreIO.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/process/Process.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The folder of the import and export dialogs, when it exists.
// A row value read from a file: null when empty.
QVariant valoreTesto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// The progress window of a long export: a caption and a line of text, no
// bar and no cancel button; closed by its owner.
class TFinestraElaborazione {
public:
    TFinestraElaborazione(QWidget* padre, const QString& testo)
    {
        // With CustomizeWindowHint only the hints listed are given: a title bar and no close
        // button, so the user cannot dismiss the window halfway.
        w_ = new QWidget(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w_->setObjectName(QStringLiteral("FinestraElaborazione"));
        w_->setWindowTitle(QStringLiteral("Elaborazione in corso . . ."));
        // The modality has to be set before show(), since Qt does not apply it to a window already
        // visible.
        w_->setWindowModality(Qt::ApplicationModal);
        auto* l = new QVBoxLayout(w_);
        l->addWidget(new QLabel(testo, w_));
        w_->setMinimumWidth(320);
        w_->show();
        // The export then runs on this same thread without returning to the event loop; without
        // this call the window could stay blank.
        QApplication::processEvents();
    }
    // Tying the window to the object's lifetime closes it also when the export leaves its block
    // with an exception.
    ~TFinestraElaborazione() { delete w_; }
    // Not copyable, because two copies would delete the same window twice.
    TFinestraElaborazione(const TFinestraElaborazione&) = delete;
    TFinestraElaborazione& operator=(const TFinestraElaborazione&) = delete;

private:
    QWidget* w_;
};

} // namespace

void TOrdCForm::collegaFileRighe()
{
    TFrameOrdCTestoEdit* f = FrameOrdCTestoEdit1;
    connect(f->ButtonImportDaFile, &QPushButton::clicked, this,
            guardato(&TOrdCForm::FrameOrdCTestoEdit1ButtonImportDaFileClick));
    connect(f->ButtonImportDaFileHelp, &QPushButton::clicked, this,
            guardato(&TOrdCForm::FrameOrdCTestoEdit1ButtonImportDaFileHelpClick));
    connect(f->ButtonExportFile, &QPushButton::clicked, this,
            guardato(&TOrdCForm::FrameOrdCTestoEdit1ButtonExportFileClick));
}

// ---------------------------------------------------------------- import

void TOrdCForm::FrameOrdCTestoEdit1ButtonImportDaFileHelpClick() { Informazione(TestoAiutoFileRighe()); }

void TOrdCForm::FrameOrdCTestoEdit1ButtonImportDaFileClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    plat::MemTable& t = r->Righe();
    // Closed before the dialog opens, so a row half typed is settled before the import begins new
    // ones.
    chiudiRigaInCorso();

    // The choices are copied out of the dialog, which is destroyed at the end of the inner block,
    // before anything is read or added.
    TModoImportRighe modo = TModoImportRighe::Base;
    bool prezzi = false, assegnaPrezzo = false;
    QString tabella;
    {
        TTipoImportOrdForm d(this);
        if (dm->ValoreTabX(QStringLiteral("OpzImportOrdCQUDO"), false).trimmed() == QLatin1String("1")) {
            d.PanelModalita->show();
            d.RadioModalita->SetItemIndex(0);
            // Called by hand so that the dialog follows the choice just set in code, as it would
            // follow a click by the user; the table check box below is treated the same way.
            d.RadioModalitaClick();
        }
        QStringList tabelle;
        ElencoTabelle(tabelle, ctx->IBDatabase1);
        d.ComboTabella->addItems(tabelle);
        // Filling an empty combo box selects its first item by itself; -1 takes that away, so no
        // table is chosen by accident.
        d.ComboTabella->setCurrentIndex(-1);
        if (dm->ValoreTabX(QStringLiteral("ImportFileORDC_DaTabella"), true).trimmed() == QLatin1String("1")) {
            d.CheckImportDaTabella->setChecked(true);
            d.CheckImportDaTabellaClick();
            // If the remembered table is no longer in the list, findText gives -1 and the box
            // stays without a choice.
            d.ComboTabella->setCurrentIndex(
                d.ComboTabella->findText(dm->ValoreTabX(QStringLiteral("ImportFileORDC_Tabella"), true).trimmed()));
        }
        // Leaving the dialog here keeps the remembered options as they were: they are written only
        // after a confirmation.
        if (d.showModal() != plat::mrOk) return;
        modo = d.Modo();
        prezzi = d.PrezziSconti();
        assegnaPrezzo = d.AssegnaPrezzo();
        tabella = d.Tabella();
        dm->SettaValoreTabX(QStringLiteral("ImportFileORDC_DaTabella"),
                            modo == TModoImportRighe::Tabella ? QStringLiteral("1") : QStringLiteral("0"), true);
        dm->SettaValoreTabX(QStringLiteral("ImportFileORDC_Tabella"), tabella, true);
    }

    // The three sources all end in this one list, so the checks and the filling of the rows below
    // are the same for each of them.
    std::vector<TRigaFileRighe> righe;
    bool esplodiKit = false;
    if (modo == TModoImportRighe::Base) {
        const QString percorso =
            ChiediFileRighe(this, dm, QStringLiteral("Import ordini da file"), false, ScegliFileImport);
        if (percorso.isEmpty()) return;
        try {
            // The file is read whole before the first row is added, so a read error really does
            // import nothing, as the message says.
            righe = LeggiFileRighe(percorso, prezzi);
        } catch (const ErroreIO& e) {
            Errore(QStringLiteral("Impossibile leggere il file ") + QDir::toNativeSeparators(percorso) +
                   QStringLiteral(": ") + e.text() + QStringLiteral(". Nessuna riga importata."));
            return;
        }
    } else if (modo == TModoImportRighe::Tabella) {
        righe = LeggiTabellaRighe(ctx->IBDatabase1, ctx->IBTransaction1, tabella);
    } else {
        TRichiestaApertura a;
        // Stops both when the window does not open and when it is left without a choice.
        if (!apriStrumento(Finestre::ImportOrdCQUDO, a) || !a.Scelto) return;
        int n = 0;
        for (const QVariant& v : a.Valori[QStringLiteral("Righe")].toList()) {
            const QVariantMap m = v.toMap();
            TRigaFileRighe x;
            // Counts each entry, also those dropped below. If the second of three has no quantity,
            // the other two keep numbers 1 and 3, and an error message points at their place in
            // the chosen list.
            x.NumeroRiga = ++n;
            x.Codice = m.value(QStringLiteral("Prodotto")).toString().trimmed();
            const QVariant q = m.value(QStringLiteral("Qta"));
            // A quantity that is already text is only trimmed; a number is turned into text, so
            // that it goes through the same NumeroFileRighe check as one read from a file.
            x.Quantita = q.typeId() == QMetaType::QString ? q.toString().trimmed()
                                                          : plat::Value{q, plat::FieldType::Double}.asString();
            if (!x.Codice.isEmpty() && !x.Quantita.isEmpty()) righe.push_back(x);
        }
        // Only this source asks for the search of the kit's components on each row; files and
        // tables leave it off.
        esplodiKit = true;
    }

    namespace C = ColonneFileRighe;
    const QString origine = modo == TModoImportRighe::Tabella ? QStringLiteral("Record ") : QStringLiteral("Riga ");
    // Never used by name: it works through its lifetime, which has to cover the whole loop. Moving
    // it into the loop or removing it as unused would change how the rows are added.
    const TAggiuntaRighe aggiunta(*r);
    for (const TRigaFileRighe& x : righe) {
        // Every number of the line is checked before its row is begun: a
        // line that cannot be imported adds nothing, the rows before it stay.
        const bool conPrezzi = prezzi && !(assegnaPrezzo && x.Prezzo.isEmpty());
        double quantita = 0;
        std::vector<std::pair<QString, QVariant>> prezziRiga;
        QString rifiuto;
        if (!NumeroFileRighe(x.Quantita, quantita)) rifiuto = x.Quantita;
        // The prices of the line are left out when the file carries none and the user asked to
        // have them assigned. With assegnaPrezzo on and an empty price, the discounts of that line
        // are ignored too, and the row keeps what the article hook-up gives.
        if (rifiuto.isEmpty() && conPrezzi) {
            for (const auto& [colonna, valore] : {std::pair{C::Prezzo, x.Prezzo}, std::pair{C::Sconto, x.Sconto},
                                                  std::pair{C::Sconto2, x.Sconto2}, std::pair{C::Sconto3, x.Sconto3}}) {
                double d = 0;
                // An empty value is still queued, as a null: written after the hook-up, it clears
                // a price or discount the article brought with it.
                if (valore.isEmpty()) {
                    prezziRiga.emplace_back(colonna, QVariant());
                } else if (NumeroFileRighe(valore, d)) {
                    prezziRiga.emplace_back(colonna, d);
                } else {
                    // The first value that is not a number is kept for the message, and the
                    // remaining ones are not looked at.
                    rifiuto = valore;
                    break;
                }
            }
        }
        if (!rifiuto.isEmpty()) {
            Errore(origine + QString::number(x.NumeroRiga) + QStringLiteral(": ") + TestoNumeroNonValido(rifiuto) +
                   QString::fromUtf8(" (i numeri vanno scritti con la virgola decimale, senza punti).\r"
                                     "L'importazione si è fermata a questa riga: le righe precedenti sono state "
                                     "aggiunte; correggere il file e importare le righe restanti."));
            break;
        }
        r->NuovaRiga();
        // NuovaRiga returns nothing here, so the table's state tells whether a row was really
        // begun. Setting fields without one would write to no new row.
        if (t.state() != plat::Dataset::Insert) break;   // rows withheld: nothing can be added
        t.fieldByName(C::Codice).setValue(x.Codice);
        // A missing extension goes in as null, not as an empty string.
        t.fieldByName(C::Estensione).setValue(valoreTesto(x.Estensione));
        t.fieldByName(C::Quantita).setValue(quantita);
        // An article the hook-up refuses leaves the row as the hook-up left
        // it (its message told); the import goes on with the next line.
        r->AgganciaArticolo();
        // A row no longer in insert or edit cannot take values, so the prices of the line are
        // skipped together with the rest of its steps.
        if (t.state() != plat::Dataset::Insert && t.state() != plat::Dataset::Edit) continue;
        // Written after the hook-up, so that the values of the file win over those the article
        // brought.
        for (const auto& [colonna, valore] : prezziRiga) t.fieldByName(colonna).setValue(valore);
        // Comes after the quantity, the prices and the discounts, since the amount is worked out
        // from them.
        r->CalcolaImportoRiga();
        if (esplodiKit) CercaDistinta(*r);
        // Posted as a move off the row would: the rows hook gives the row
        // its amount and VAT code.
        TestoModificato = true;
        if (Strumenti) Strumenti->PrimaDiScorrere();
        // The state is asked again because the steps before may already have posted the row, and a
        // post outside an edit would fail.
        if (t.isEditing()) t.post();
    }
}

// ---------------------------------------------------------------- export

void TOrdCForm::FrameOrdCTestoEdit1ButtonExportFileClick()
{
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    TFrameOrdCTestoEdit* r = FrameOrdCTestoEdit1;
    plat::MemTable& t = r->Righe();
    // Read-only rows are exported too: only an edit of writable rows is posted.
    if (!TestoSolaLettura()) chiudiRigaInCorso();
    // Counted after the row in progress has been closed, so an order whose only row was still
    // being typed can be exported.
    if (t.recordCount() == 0) {
        Avviso(QStringLiteral("Nessuna riga da esportare"));
        return;
    }

    TTipoExportRighe tipo = TTipoExportRighe::Csv;
    bool prezzi = false, bag = false, conMail = false;
    int codiceEsportazione = 0;
    QString indirizzo;
    {
        TSceltaExportRighe scelta;
        if (!ScegliExportRighe(this, &cellaModulo_, {}, scelta)) return;
        tipo = TTipoExportRighe(scelta.Tipo);
        prezzi = scelta.PrezziSconti;
        codiceEsportazione = scelta.CodiceEsportazione;
        bag = scelta.Bag;
        // The address is asked only for this format with bag chosen; for the others InviaMail has
        // no effect.
        if (tipo == TTipoExportRighe::CsvLogistica2 && bag && scelta.InviaMail) {
            indirizzo = dm->ValoreTabX(QStringLiteral("UltimoIndMailExpOrdC"), true);
            // Dismissing the question does not stop the export: conMail stays false, and the file
            // is written without a mail. The address is remembered only when confirmed.
            if (InputQuery(QStringLiteral("Destinatario mail"), QStringLiteral("Inserire l'indirizzo del destinatario"),
                           indirizzo, this)) {
                conMail = true;
                indirizzo = indirizzo.trimmed();
                dm->SettaValoreTabX(QStringLiteral("UltimoIndMailExpOrdC"), indirizzo, true);
            }
        }
    }

    // The Atom file is written from the stored order: rows changed here and
    // not yet saved would be missing from it.
    if (tipo == TTipoExportRighe::XmlAtom && TestoModificato) {
        Avviso(QStringLiteral("Memorizzare l'ordine prima dell'export xml Atom: il file si scrive con le righe memorizzate"));
        return;
    }

    const QString scelto = ChiediFileRighe(this, dm, QStringLiteral("Export ordine su file"), true, ScegliFileExport);
    if (scelto.isEmpty()) return;
    // The final name depends on the format, so from here on percorso is used and not the name as
    // chosen.
    const QString percorso = NomeFileExportRighe(scelto, tipo);

    try {
        switch (tipo) {
        case TTipoExportRighe::Csv:
            ScriviCsvRighe(percorso, RecordCsvRighe(t, prezzi));
            // Brings the table back to its first row once the records have been collected.
            if (t.recordCount() > 0) t.first();
            break;
        case TTipoExportRighe::Excel:
        case TTipoExportRighe::ExcelSeriali: {
            // The two sheet formats differ only in this flag. The headings come from the grid's
            // model, so the sheet carries the titles the user sees.
            ScriviFoglioRighe(percorso, FoglioBaseRighe(t, prezzi, tipo == TTipoExportRighe::ExcelSeriali,
                                                        TitoliGrigliaRighe(t, r->ModelloGriglia())));
            break;
        }
        case TTipoExportRighe::ExcelEsteso: {
            // The second code is not read from the rows: the sheet builder gets this function and
            // looks it up by code and extension.
            auto codice2 = [ctx](const QString& codice, const QString& estensione) {
                return Codice2Articolo(ctx->IBDatabase1, ctx->IBTransaction1, codice, estensione);
            };
            ScriviFoglioRighe(percorso, FoglioEstesoRighe(t, r->EditNDoc->text(), r->EditDataDoc->text(),
                                                          codiceEsportazione, codice2));
            Informazione(QStringLiteral("Export effettuato"));
            break;
        }
        case TTipoExportRighe::CsvLogistica2: {
            // Both are needed, the option set to "1" and bag chosen. The return comes before
            // anything is written, so the chosen file is not touched.
            if (dm->ValoreTabX(QStringLiteral("AbilitaSerialiVirtuali"), false).trimmed() != QLatin1String("1") || !bag) {
                Avviso(QStringLiteral("Opzione non valida"));
                return;
            }
            {
                // The inner block ends the waiting window before the messages below; being
                // application modal, it would otherwise still be up when they appear.
                TFinestraElaborazione attesa(this, QStringLiteral("Preparazione del file in corso . . ."));
                const TTabelleLogistica tabelle{Descrittore.TabellaTestata, Descrittore.TabellaRighe,
                                                Descrittore.ColonnaDocumento};
                // The rows are read from the database by the order's id, with the table and column
                // names of Descrittore, and not from the rows table on screen.
                ScriviRigheTesto(percorso, RigheLogistica(ctx->IBDatabase1, ctx->IBTransaction1, tabelle,
                                                          IdOrdC.toLongLong()));
            }
            if (!conMail) {
                Informazione(QStringLiteral("Export su file effettuato"));
                break;
            }
            QString comando;
            // ComandoMail, when set, takes the place of the desktop's own mail command; AvviaMail
            // does the same for the start of the program.
            if (!(ComandoMail ? ComandoMail(comando) : ComandoMailtoDesktop(comando))) {
                Avviso(QStringLiteral("Impossibile trovare l'installazione thunderbird"));
                // The file is already written at this point and stays there: only the mail is
                // given up.
                break;
            }
            const QString programma = ProgrammaMail(comando);
            // The mail program is a separate process that may have another working folder, so the
            // attachment is passed with its absolute path.
            const QStringList argomenti = ArgomentiMail(indirizzo, r->EditNDoc->text(), r->EditDataDoc->text(),
                                                        QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath()));
            // Only the start of the program is known here. Whether the message is then sent or
            // closed is up to the user, so no success message follows.
            const bool avviato = AvviaMail ? AvviaMail(programma, argomenti)
                                           : plat::runProgram(programma, argomenti).started;
            if (!avviato) Errore(QStringLiteral("Errore nella composizione della mail"));
            break;
        }
        case TTipoExportRighe::XmlAtom: {
            TRichiestaApertura a;
            a.Codice = IdOrdC;
            a.Valori[QStringLiteral("File")] = percorso;
            a.Valori[QStringLiteral("CodiceSostitutivo")] = QString();
            // The success message needs both the window to have opened and its Esito to be true;
            // otherwise nothing is said here.
            if (apriStrumento(Finestre::ExportAtomOrdine, a) && a.Esito)
                Informazione(QStringLiteral("Export su file effettuato"));
            break;
        }
        // Listed by name and without a default, so a compiler that warns about unhandled
        // enumerators can point out a format added later.
        case TTipoExportRighe::CsvLogistica1:
        case TTipoExportRighe::DhlShipment:
        case TTipoExportRighe::UbicazioniCodici:
            // These formats write nothing for an order (the last one is not
            // offered to it).
            break;
        }
    } catch (const ErroreIO& e) {
        // Catches the write errors of all the formats in one place, so the branches above need no
        // handling of their own.
        Errore(e.text() + QStringLiteral(". Controllare il nome e la cartella del file e riprovare."));
    } catch (const plat::DatasetError& e) {
        Errore(e.text() + QStringLiteral(": export interrotto."));
    }
}

} // namespace warf
