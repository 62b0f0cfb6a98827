// The invoice list page's tools: the search page and its criteria, the
// configured external call, the imports of received electronic invoices
// (from a file or from their log), the attachments, the journal
// registration of the invoice, the copy and paste of an invoice, and the
// vehicle data carried into the notes before a view or print.
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/editor/LibrerieFatture.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "documents/invoices/search/FrameFattureRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// One statement on the main connection, in a transaction of its own that
// sees what others committed (the invoice an import just made, notes
// changed since the list was read), committed; a failure shown as `errore`
// followed by a carriage return and the engine's text.
bool scriviUno(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri, const QString& errore)
{
    // The transaction must be made before the write scope, which is given its handle, and so it is
    // also destroyed after it.
    try {
        TransazionePropria propria(&ctx->IBDatabase1);
        TAmbitoScrittura ambito(ctx->IBDatabase1, propria.tr);
        ambito.Esegui(sql, parametri);
        // Without this call the statement has run but is not confirmed; an exception from Esegui
        // skips it.
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura& e) {
        Errore(errore + QLatin1Char('\r') + e.testo());
    } catch (const std::exception& e) {
        Errore(errore + QLatin1Char('\r') + TestoEccezioneFattura(e));
    }
    // Reached only after a failure that has been shown. The callers here carry on regardless,
    // since the main work is already done by then.
    return false;
}

} // namespace

// The reception time of the log ("yyyy-MM-ddTHH:mm:ss" and its shorter
// forms, or "dd/MM/yyyy HH:mm:ss"): the date in its first 10 characters,
// the time in its characters 12 to 19. Null when the date is not one.
QDateTime OraRicezioneDaLog(const QString& testo)
{
    // For "2024-03-05T14:07:09" this is "2024-03-05", and the time below is "14:07:09"; the
    // separator between them, a T or a space, is skipped unread.
    const QString d = testo.left(10).trimmed();
    QDate data = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    // Tried second: "05/03/2024" does not fit the first form and is read here as 5 March.
    if (!data.isValid()) data = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) return {};
    // Fractions of a second or a zone after the 19th character are cut off and have no effect. A
    // text that ends with the date gives an empty time.
    const QString t = testo.mid(11, 8).trimmed();
    QTime ora;
    // The first form that fits wins: "14:07" fails the one with seconds and is taken by the next.
    for (const char* formato : {"HH:mm:ss", "HH:mm", "HH"})
        if (!ora.isValid()) ora = QTime::fromString(t, QString::fromLatin1(formato));
    // A date with no readable time counts from midnight, so the result is null only for want of a
    // date.
    return QDateTime(data, ora.isValid() ? ora : QTime(0, 0));
}

// ---------------------------------------------------------------- search page

void TFattureForm::creaRicerche()
{
    auto* r = new TFrameFattureRicerche(this);
    FrameFattureRicerche1 = r;
    r->setObjectName(QStringLiteral("FrameFattureRicerche1"));
    // The context, the documents module, the purchase flag and the list's query are set before
    // Inizializza, which is to find them in place.
    r->SlotContesto = ModuloDocumenti()->SlotContesto;
    r->ModuloDoc = ModuloDocumenti();
    r->Acquisto = Acquisto;
    r->QueryFatture = &QueryLista;
    r->Inizializza();
    // Connects the finished frame to the form, once it has been set up.
    CollegaFrameRicerche(*r);
}

QString TFattureForm::CriteriRicerca(QStringList& sql, ParametriSql& parametri)
{
    // Adds the page's conditions to the statement and their values to the parameters, so the two
    // lists have to be passed on together.
    return FrameFattureRicerche1->AggiungiSQLCriteriDiRicerca(sql, parametri);
}

void TFattureForm::AnnullaCriteriRicerca()
{
    // Costruito gives null for a page not yet made, so clearing the criteria does not require
    // making it.
    if (TFrameFattureRicerche* r = FrameFattureRicerche1.Costruito()) r->AnnullaCriteriDiRicerca();
}

// A search page never made has no criteria that could hide the invoice.
void TFattureForm::RendiVisibile(const QString& id)
{
    if (TFrameFattureRicerche* r = FrameFattureRicerche1.Costruito()) r->PresenzaInGriglia(id);
}

// ---------------------------------------------------------------- wiring

void TFattureForm::collegaStrumenti()
{
    TFrameFattureEdit1* l = FrameFattureEdit1_1;
    using Comando = void (TFattureForm::*)();
    // A button the page does not have is skipped. The command is captured by value because the
    // click comes long after this method has returned.
    auto collega = [this](QPushButton* b, Comando c) {
        if (b) connect(b, &QPushButton::clicked, this, plat::guarded([this, c] { (this->*c)(); }, this));
    };
    collega(l->ButtonContabilizza, &TFattureForm::FrameFattureEdit1_1ButtonContabilizzaClick);
    collega(l->ButtonPrimaNota, &TFattureForm::FrameFattureEdit1_1ButtonPrimaNotaClick);
    collega(l->ButtonChiamateEsterneFatture1, &TFattureForm::FrameFattureEdit1_1ButtonChiamateEsterneFatture1Click);
    collega(l->ButtonImportFtXML, &TFattureForm::FrameFattureEdit1_1ButtonImportFtXMLClick);
    collega(l->ButtonImportXMLLista, &TFattureForm::FrameFattureEdit1_1ButtonImportXMLListaClick);
    collega(l->ButtonAllegati, &TFattureForm::FrameFattureEdit1_1ButtonAllegatiClick);
    // The menu actions emit triggered, not clicked, and so are connected apart from the buttons.
    connect(l->Copiafatturainritaglio1, &QAction::triggered, this,
            plat::guarded([this] { Copiafatturainritaglio1Click(); }, this));
    connect(l->Incollafatturainritaglio1, &QAction::triggered, this,
            plat::guarded([this] { Incollafatturainritaglio1Click(); }, this));
}

// ---------------------------------------------------------------- external call

void TFattureForm::FrameFattureEdit1_1ButtonChiamateEsterneFatture1Click()
{
    // With an empty list IDDocumento keeps the value it had.
    if (!ListaVuota()) IDDocumento = IdListaCorrente();
    // A local copy, so the list can go back to the same invoice even if IDDocumento changes during
    // the call.
    const QString id = IDDocumento;
    const int utente = Contesto()->GetNumUser();
    // Starts at a value other than 0, so a library or function not found does not look like a call
    // that changed the invoices.
    int esito = -1;
    // Has to outlive the call below, which gets a pointer into it.
    const QByteArray funzione = FunzioneEsterna1.toLatin1();
    using Fn = int32_t (*)(int32_t);
    // The last text is empty, so a failure in freeing this library is passed over in silence.
    ChiamaLibreriaFattura(DllEsterna1, funzione.constData(),
                          {QStringLiteral("Non trovato il file ") + DllEsterna1,
                           QStringLiteral("Non trovata funzione ") + FunzioneEsterna1 + QStringLiteral(" nel file ") + DllEsterna1,
                           QStringLiteral("Errore nell'accesso alla DLL esterna\r\r"), QString()},
                          [&](void* f) { esito = reinterpret_cast<Fn>(f)(int32_t(utente)); });
    // The function tells by 0 that it changed the invoices.
    if (esito == 0) AggiornaLista(id);
}

// ---------------------------------------------------------------- received electronic invoices

void TFattureForm::FrameFattureEdit1_1ButtonImportFtXMLClick()
{
    if (!ScritturaConsentita()) return;
    // ScegliFileXML, when set, takes the place of the file dialog; an empty answer from either one
    // means that no file was chosen.
    const QString file = ScegliFileXML ? ScegliFileXML()
                                       : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                      QStringLiteral("File XML (*.xml *.p7m);;Tutti i file (*)"));
    if (file.isEmpty()) return;
    TRichiestaApertura r;
    r.Valori[QStringLiteral("NomeFile")] = file;
    // The request serves in both directions: the file's name goes in through Valori and the new
    // invoice's ID comes back in it.
    if (!ApriFinestraEditor(FinestreFatture::ImportFtXML(), r) || !r.Scelto) return;
    const qint64 creata = r.Valori[QStringLiteral("IDFattura")].toLongLong();
    // Moves the list to the new invoice; with no invoice made the list is left as it is.
    if (creata > 0) AggiornaLista(QString::number(creata));
}

void TFattureForm::FrameFattureEdit1_1ButtonImportXMLListaClick()
{
    if (!ScritturaConsentita()) return;
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    TRichiestaApertura scelta;
    if (!ApriFinestraEditor(FinestreFatture::RLogFEForn(), scelta) || !scelta.Scelto) return;
    bool okLog = false;
    // An empty or non-numeric ID fails the conversion and ends the command, so no row 0 is looked
    // for.
    const qint64 idLog = scelta.Valori[QStringLiteral("IDLog")].toString().trimmed().toLongLong(&okLog);
    if (!okLog) return;

    // Copied out of the log's row inside the callback, because they are needed after the reading
    // is over.
    QDate dataDocumento;
    QString nomeFile, ricezione;
    try {
        LeggiRiga(ctx->IBDatabase1,
                  QStringLiteral("SELECT DATADOCUMENTO, NOMEFILEXML, RECEPTION_TIME FROM LOGFEFORN WHERE ID = :ID"),
                  {{QStringLiteral("ID"), idLog}}, [&](const plat::Statement& s) {
                      const plat::Value d = s.fieldByName(QStringLiteral("DATADOCUMENTO"));
                      dataDocumento = d.isNull() ? QDate() : d.asDate();
                      nomeFile = TestoCampo(s, "NOMEFILEXML");
                      ricezione = TestoCampo(s, "RECEPTION_TIME");
                  });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return;
    }
    // The file where the log names it, or moved into the received files'
    // folder of its year and month.
    QString file = nomeFile;
    // The path in the log comes first; the folder of received files is tried only when that path
    // is empty or no longer leads to a file.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        QString soloNome = nomeFile;
        // Cuts the folders off at the last separator of either kind, as the path may come from
        // another system: "C:\in\a.xml" gives "a.xml". With no separator both searches give -1 and
        // the whole name stays.
        soloNome = soloNome.mid(std::max(soloNome.lastIndexOf(QLatin1Char('/')), soloNome.lastIndexOf(QLatin1Char('\\'))) + 1);
        // Slashes at the end are dropped, since the path built below adds its own.
        QString cartella = dm->ValoreTabX(QStringLiteral("FTE_PercorsoRicevute"), false).trimmed();
        while (cartella.endsWith(QLatin1Char('/'))) cartella.chop(1);
        // The year and month are those of the document's date: folder "/ric", 5 March 2024 and
        // "a.xml" give "/ric/2024/03/a.xml".
        file = cartella + QLatin1Char('/') + dataDocumento.toString(QStringLiteral("yyyy")) + QLatin1Char('/') +
               dataDocumento.toString(QStringLiteral("MM")) + QLatin1Char('/') + soloNome;
        if (!QFileInfo::exists(file)) {
            Avviso(QStringLiteral("File \"") + file + QStringLiteral("\" non trovato"));
            return;
        }
    }
    // A new request, so that nothing from the log's browser is handed on to the wizard.
    TRichiestaApertura importa;
    importa.Valori[QStringLiteral("NomeFile")] = file;
    if (!ApriFinestraEditor(FinestreFatture::ImportFtXML(), importa) || !importa.Scelto) return;
    const qint64 creata = importa.Valori[QStringLiteral("IDFattura")].toLongLong();
    // From here on the invoice exists. What follows completes it with separate writes, and one
    // that fails is shown without stopping the others.
    if (creata <= 0) return;

    // Ties the log's row to the invoice made from it.
    scriviUno(ctx, QStringLiteral("UPDATE LOGFEFORN SET IDFATTURAVELMORA = :N WHERE ID = :ID"),
              {{QStringLiteral("N"), creata}, {QStringLiteral("ID"), idLog}},
              QStringLiteral("Errore interno durante l'aggiornamento della lista:"));
    if (!ricezione.isEmpty()) {
        const QDateTime ora = OraRicezioneDaLog(ricezione);
        // A reception time that cannot be read is left out, without a message.
        if (ora.isValid())
            scriviUno(ctx, QStringLiteral("UPDATE FATTURECAR SET RECEPTION_TIME = :T WHERE ID = :N"),
                      {{QStringLiteral("T"), ora}, {QStringLiteral("N"), creata}},
                      QStringLiteral("Errore interno durante l'aggiornamento RECEPTION_TIME della fattura di carico:"));
    }
    if (AccesoFattura(dm->ValoreTabX(QStringLiteral("AssDatiRegCaricoDaLista"), true))) {
        QString protocollo, dataReg, nReg;
        // Fills the three strings with the proposed protocol, registration date and registration
        // number of the new invoice.
        dm->ProponiDatiRegistrazioneFtCarico(QString::number(creata), protocollo, dataReg, nReg);
        // One proposed value is enough to write; the update then sets all three columns, with null
        // for those that are missing.
        if (!protocollo.isEmpty() || !dataReg.isEmpty() || !nReg.isEmpty()) {
            // The date comes back as day, month and year text; one that does not fit is stored as
            // null.
            const QDate d = QDate::fromString(dataReg, QStringLiteral("dd/MM/yyyy"));
            bool okProt = false;
            // The column takes a number, so a protocol such as "12/A" fails the conversion and is
            // stored as null.
            const int p = protocollo.toInt(&okProt);
            scriviUno(ctx,
                      QStringLiteral("UPDATE FATTURECAR SET DATAREGISTRAZIONE = :D, NREGISTRAZIONE = :R, NPROTOCOLLO = :P "
                                     "WHERE ID = :N"),
                      {{QStringLiteral("D"), d.isValid() ? QVariant(d) : QVariant()},
                       {QStringLiteral("R"), nReg.isEmpty() ? QVariant() : QVariant(nReg)},
                       {QStringLiteral("P"), okProt ? QVariant(p) : QVariant()},
                       {QStringLiteral("N"), creata}},
                      QStringLiteral("Errore interno durante l'aggiornamento dati registrazione della fattura di carico:"));
        }
    }
    // The refresh comes last so that the list shows the values just written, and it takes place
    // even if one of those writes failed.
    AggiornaLista(QString::number(creata));
}

// ---------------------------------------------------------------- attachments and journal

void TFattureForm::FrameFattureEdit1_1ButtonAllegatiClick()
{
    // Taken before the window opens, so the refresh afterwards can return to the same invoice. It
    // is empty when the list is.
    const QString id = ListaVuota() ? QString() : IdListaCorrente();
    // The attachments window points at the current invoice before it shows.
    if (FrameFattureEdit1_1->TimerAllegati.isActive()) {
        FrameFattureEdit1_1->TimerAllegati.stop();
        FrameFattureEdit1_1->TimerAllegatiTimer();
    }
    if (FormAllegati) FormAllegati->showModal();
    // Done after the modal window has closed, to pick up what changed in the meantime.
    AggiornaLista(id);
}

void TFattureForm::FrameFattureEdit1_1ButtonPrimaNotaClick()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un documento"));
        return;
    }
    IDDocumento = IdListaCorrente();
    const QString id = IDDocumento;
    bool esiste = false;
    try {
        // Asks the database and not the list, which still shows a row that another user has
        // deleted since it was read.
        esiste = LeggiRiga(Contesto()->IBDatabase1, QStringLiteral("SELECT ID FROM ") + TabellaTestata + QStringLiteral(" WHERE ID = :ID"),
                           {{QStringLiteral("ID"), id.toLongLong()}});
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return;
    }
    if (!esiste) {
        Avviso(QStringLiteral("Il documento selezionato è già stato cancellato da un altro utente"));
        return;
    }
    // Copied before the refresh below, which can change the row this field is read from.
    const QString registrazione = campoLista("IDPNOTA");
    if (registrazione.isEmpty()) {
        Avviso(QStringLiteral("Il documento selezionato non ha il collegamento con nessuna registrazione"));
        return;
    }
    // The list is read again on both sides of the journal window: before it for a current view of
    // the invoice, and after it for what was changed there.
    AggiornaLista(id);
    MostraRegistrazione(registrazione);
    AggiornaLista(id);
}

// ---------------------------------------------------------------- copy and paste

void TFattureForm::Copiafatturainritaglio1Click()
{
    // The record kind tells sales from purchase invoices and must be chosen as in the paste below,
    // which looks for that same kind.
    CopiaDocumentoLista(*this, Acquisto ? TRecordCopia::FatturaCar : TRecordCopia::Fattura);
}

void TFattureForm::Incollafatturainritaglio1Click()
{
    if (!ScritturaConsentita()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    TFrameFattureEdit1* l = FrameFattureEdit1_1;
    // The pasted invoice takes the line and type chosen on the page, not those of the copied one;
    // a combo that is missing gives an empty text.
    const QString linea = l->ComboLinea ? l->ComboLinea->currentText().trimmed() : QString();
    const QString tipo = l->ComboTipoDoc ? l->ComboTipoDoc->currentText().trimmed() : QString();
    const bool acquisto = Acquisto;
    // The number is worked out by a function handed over, not here, so it is drawn when the paste
    // asks for it. The line and the flag are captured by value for that reason.
    IncollaDocumentoLista(*this, acquisto ? TRecordCopia::FatturaCar : TRecordCopia::Fattura, linea, tipo,
                          [dm, linea, acquisto] {
                              const QDate oggi = QDate::currentDate();
                              return acquisto ? dm->NumeroDocumentoFattureCar(linea, oggi)
                                              : dm->NumeroDocumentoFatture(linea, oggi);
                          });
}

// ---------------------------------------------------------------- vehicle data into the notes

void TFattureForm::RibaltaDatiVeicoliAutoM()
{
    // Purchase invoices and windows that write nothing are left alone, as this method changes the
    // stored notes.
    if (Acquisto || SolaLettura || ListaVuota()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    TTabXForm* ctx = Contesto();
    // The setting holds the names of the vehicle's columns, one to a line.
    const QString colonne = dm->ValoreTabX(QStringLiteral("DatiVeicoloPassareAutoM"), false);
    if (!AccesoFattura(dm->ValoreTabX(QStringLiteral("AbilitaGestioneVeicoli"), false)) || colonne.trimmed().isEmpty()) return;
    const qint64 id = IdListaCorrente().toLongLong();
    QString veicolo, note;
    qint64 km = 0;
    QString aggiunta;
    try {
        // The notes are read again from the database because the update below writes them back
        // whole; an older text from the list would undo later changes.
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT CODICEVEICOLO, KM, NOTE FROM FATTURE WHERE ID = :ID"),
                  {{QStringLiteral("ID"), id}}, [&](const plat::Statement& s) {
                      veicolo = TestoCampo(s, "CODICEVEICOLO");
                      const plat::Value k = s.fieldByName(QStringLiteral("KM"));
                      // A null mileage counts as 0, and 0 adds nothing to the notes.
                      km = k.isNull() ? 0 : k.asInt64();
                      const plat::Value n = s.fieldByName(QStringLiteral("NOTE"));
                      note = n.isNull() ? QString() : n.asString();
                  });
        // Without a vehicle nothing is added, not even the mileage.
        if (veicolo.isEmpty()) return;
        // The vehicle's row whole: a name of the setting that it lacks is
        // skipped, and no name ever enters a statement.
        LeggiRiga(ctx->IBDatabase1, QStringLiteral("SELECT * FROM VEICOLI WHERE CODICEVEICOLO = :C"),
                  {{QStringLiteral("C"), veicolo}}, [&](const plat::Statement& s) {
                      for (QString riga : colonne.split(QLatin1Char('\n'))) {
                          // Trimming also takes off the carriage return left by a text with CR LF
                          // line ends; empty lines are skipped.
                          const QString nome = riga.trimmed();
                          if (nome.isEmpty()) continue;
                          const int i = s.fieldIndex(nome.toUpper());
                          if (i < 0) continue;
                          const plat::Value v = s.field(i);
                          const QString valore = v.isNull() ? QString() : v.asString().trimmed();
                          const QString etichetta = nome.toLower();
                          // A label already in the notes is not added again, so a second view or
                          // print leaves them unchanged. The test on aggiunta does the same for a
                          // name listed twice in the setting. TARGA with the value AB123 adds
                          // "targa: AB123" and a line end.
                          if (!valore.isEmpty() && !note.contains(etichetta) && !aggiunta.contains(etichetta))
                              aggiunta += etichetta + QStringLiteral(": ") + valore + QStringLiteral("\r\n");
                      }
                  });
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), TestoEccezioneFattura(e)));
        return;
    }
    // The search is case sensitive and looks for this very label, as written by an earlier run.
    if (km > 0 && !note.contains(QLatin1String("Km"))) aggiunta += QStringLiteral("Km: ") + QString::number(km) + QStringLiteral("\r\n");
    // Removes the line end after the last entry; with nothing left, there is no write at all.
    aggiunta = aggiunta.trimmed();
    if (aggiunta.isEmpty()) return;
    // Closes the existing text with a full stop and starts a new line: notes "Consegna" with targa
    // AB123 and 1500 km become "Consegna.", "targa: AB123" and "Km: 1500" on three lines.
    if (!note.isEmpty()) aggiunta = QStringLiteral(".\r\n") + aggiunta;
    // Only the added part goes through ApiceAcuto; what the user had written goes back as it was
    // read.
    scriviUno(ctx, QStringLiteral("UPDATE FATTURE SET NOTE = :NOTE WHERE ID = :ID"),
              {{QStringLiteral("NOTE"), note + ApiceAcuto(aggiunta)}, {QStringLiteral("ID"), id}},
              QStringLiteral("Errore interno"));
}

} // namespace warf
