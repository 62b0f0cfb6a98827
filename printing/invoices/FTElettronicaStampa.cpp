// The electronic invoice from the invoice print dialog: its options and
// the state label, the checks before a generation in their order, the
// progressive, the file in its month folder and the state written back.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QXmlStreamReader>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "einvoicing/sales/AnteprimeFTE.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "einvoicing/sales/InvioFTE.h"
#include "einvoicing/sales/ScadenzeLegacyFTE.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"

namespace warf {

namespace {

// One row ties a status code, as stored in STATUSGENINVFTELETTRONICA, to the sentence and colour
// shown for it. IniOpzioniFTElettronica walks the table from the top and stops at the first match,
// so a code has to appear once.
struct TStatoFTE {
    // Compared exactly, case included, with the trimmed column value. GeneraXMLFTElettronica and
    // InviaXMLFTElettronica write the first four of these codes as literals of their own, so a
    // code renamed here must be renamed there too, and in the comparisons of
    // ControlliFTElettronica and GestisciFTElettronica.
    const char* stato;
    const char* testo;
    // Appended to "color: " to form a style sheet, so it must be a colour that Qt style sheets
    // understand.
    const char* colore;
};

// The states of an invoice's electronic life as the label shows them.
constexpr TStatoFTE StatiFTE[] = {
    {"XML_GENERATO", "Fattura elettronica generata", "green"},
    {"XML_ERRORE_GEN", "Fattura elettronica non generata a causa di un errore", "red"},
    {"FT_INVIATA", "Fattura elettronica inviata", "green"},
    {"FT_ERRORE_INVIO", "Fattura elettronica non inviata a causa di un errore", "red"},
    {"FT_CONSEGNATA", "Fattura elettronica consegnata", "green"},
    {"FT_SCARTATA", "Fattura elettronica scartata", "red"},
    {"FT_MANCATA_CONSEGNA", "Fattura elettronica non consegnata", "red"},
};

// A date setting as typed (dd/mm/yyyy, or ISO); invalid when neither.
QDate DataImpostazione(const QString& testo)
{
    // The day comes before the month in the slashed forms: 03/04/2024 is 3 April. The second
    // format takes numbers typed without a leading zero, such as 5/3/2024 for 5 March. A format
    // counts only when it matches the whole text and the date exists, so 31/02/2024 falls through
    // all four.
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(testo, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    // An unset or unreadable setting ends here. IniOpzioniFTElettronica tests isValid before
    // comparing, so such a setting puts no lower limit on the invoice date.
    return QDate();
}

QString ErroreLetturaStato() { return QStringLiteral("Errore interno durante la lettura dello stato della fattura elettronica"); }
// A column missing from the map, a NULL and a text of blanks all come out empty, so callers need a
// single isEmpty test for the three cases. A misspelt column name therefore raises no error: it
// just reads as empty.
QString Testo(const QVariantMap& r, const char* nome) { return r.value(QLatin1String(nome)).toString().trimmed(); }
// NULL, a missing column and a text that is not a number all give 0, which the checks on amounts
// take as "nothing charged".
double Numero(const QVariantMap& r, const char* nome) { return r.value(QLatin1String(nome)).toDouble(); }

// A file that holds a whole XML document (not empty, every element closed).
bool FileXMLIntero(const QString& file)
{
    QFile f(file);
    // False also covers a file that cannot be opened. For GestisciFTElettronica false means the
    // file on disk does not count as a finished invoice, and it goes on to write it.
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
    QXmlStreamReader x(&f);
    bool radice = false;
    // The loop ends both at the end of the document and at the first error, since atEnd is true in
    // either case; that is why hasError must be asked afterwards. A file cut after an opening tag
    // stops with a premature end error and is refused. This tests well-formedness alone, not
    // whether the content is a valid invoice.
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement) radice = true;
    }
    return radice && !x.hasError();
}

// The invoice's columns as others committed them (the window's own
// transaction keeps an older view): the named columns of the first row,
// empty when there is none. Read on a read-only look-up transaction: the
// step reads the invoice three times, and a read-write transaction's start
// writes the archive's header page, at once where writes are forced.
QVariantMap LetturaFresca(plat::Database& db, const QString& sql, qint64 id, const QStringList& colonne)
{
    // The values are copied into the map, so the result outlives the statement and the
    // transaction, which are local. Every name in the list is inserted once a row is found, even
    // when its value is NULL: an empty map therefore means that the invoice does not exist, not
    // that its columns are blank.
    QVariantMap r;
    TransazioneLettura tr(&db, true);
    plat::Statement s(&db, tr.get());
    ImpostaIstruzione(s, sql, {{QStringLiteral("ID"), id}});
    s.execQuery();
    if (!s.eof())
        for (const QString& c : colonne) r.insert(c, s.fieldByName(c).v);
    // The names in the list must be the column names or aliases of the select, because fields are
    // fetched by name and later looked up in the map by the same text.
    return r;
}

// Whether every row of the user's setting `nome` holds `testo`, as others
// committed it: storing it again would change nothing.
bool ImpostazioneUtenteGiaUguale(plat::Database& db, const QString& nome, int utente, const QString& testo)
{
    TransazioneLettura tr(&db, true);
    plat::Statement s(&db, tr.get());
    // The first count is the user's rows, the second those that differ from the text. With "1"
    // wanted, rows "1" and "1" give 2 and 0, so nothing needs writing; rows "1" and "0" give 2 and
    // 1, so it does. IS DISTINCT FROM also counts a NULL text as different, which a plain <> would
    // leave out.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT COUNT(*), COUNT(CASE WHEN TESTO IS DISTINCT FROM :T THEN 1 END) FROM TABX WHERE "
                                     "NOME = :N AND UTENTE = :U"),
                      {{QStringLiteral("T"), testo}, {QStringLiteral("N"), nome}, {QStringLiteral("U"), utente}});
    s.execQuery();
    // No row at all gives 0 and 0 and must answer false: without the test on the first count, a
    // setting never stored would pass for equal and never be saved.
    return !s.eof() && s.field(0).asInt64() > 0 && s.field(1).asInt64() == 0;
}

} // namespace

// Runs again after an electronic step to show the new state. Everything is hidden first, so each
// early return leaves the step not offered. The hidden flag of CheckGeneraFTElettronica then works
// as the permission that DopoRiempimento and GestisciFTElettronica consult; they ask isHidden,
// which reports an explicit hide whether or not the window itself is on screen.
void TStFattureForm::IniOpzioniFTElettronica()
{
    CheckGeneraFTElettronica->hide();
    CheckRigeneraFTElettronica->hide();
    CheckGeneraFTElettronicaFittizia->hide();
    LabelInfoFTElettronica->clear();
    LabelInfoFTElettronica->hide();
    if (Acquisto) return;
    QVariantMap t;
    try {
        t = LetturaFresca(Contesto()->IBDatabase1,
                          QStringLiteral("SELECT DATADOCUMENTO, STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
                          IdDocumento.toLongLong(), {QStringLiteral("DATADOCUMENTO"), QStringLiteral("STATUSGENINVFTELETTRONICA")});
    } catch (const std::exception&) {
        // A failed read is reported and the options stay hidden, so printing remains possible
        // without the electronic step.
        Errore(ErroreLetturaStato() + QLatin1Char('\n') +
               plat::exceptionText(std::current_exception()));
        return;
    }
    if (t.isEmpty()) return;
    const QDate inizio = DataImpostazione(tabX("FTE_DataInizio"));
    const QDate data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    // An invoice dated before the start date shows neither options nor label; one dated on the
    // start day itself is included. When either date is invalid the limit is not applied.
    if (inizio.isValid() && data.isValid() && inizio > data) return;
    // A read-only profile sees the state, and never writes or sends.
    if (tabX("FTE_AbilitaFTElettroniche", true) == QLatin1String("1") && !DirittiUtente(Contesto()).SolaLettura()) {
        // The box takes its tick from the stored setting, not from what was on screen.
        // GestisciFTElettronica must therefore save the tick before it calls this method at its
        // end, or the user's choice would be replaced by the old value.
        CheckGeneraFTElettronica->setChecked(tabX("GeneraFTElettronica", true) == QLatin1String("1"));
        CheckGeneraFTElettronica->show();
        CheckGeneraFTElettronicaFittizia->show();
    }
    const QVariant stato = t.value(QStringLiteral("STATUSGENINVFTELETTRONICA"));
    auto etichetta = [&](const QString& testo, const char* colore) {
        LabelInfoFTElettronica->setText(testo);
        LabelInfoFTElettronica->setStyleSheet(QStringLiteral("color: ") + QLatin1String(colore));
        LabelInfoFTElettronica->show();
    };
    // NULL means that no generation has been recorded yet. The label says so, and
    // CheckRigeneraFTElettronica stays hidden because there is nothing to redo.
    if (stato.isNull()) {
        etichetta(QStringLiteral("Fattura elettronica da generare"), "blue");
        return;
    }
    const QString s = stato.toString().trimmed();
    for (const TStatoFTE& e : StatiFTE) {
        if (s != QLatin1String(e.stato)) continue;
        // Regeneration is offered for every state of the table, the good ones included, but just
        // to users who were given the generate box above. A code that is not in the table leaves
        // both the label and this box hidden.
        CheckRigeneraFTElettronica->setVisible(!CheckGeneraFTElettronica->isHidden());
        etichetta(QString::fromUtf8(e.testo), e.colore);
        return;
    }
}

bool TStFattureForm::ArticoloCodificato(const QString& codice, const QString& estensione)
{
    // An article whose extension is NULL is found with an empty one, since COALESCE turns both
    // sides into the same text. Being a COUNT, the query returns a row even when no article
    // matches, and that row says 0.
    const QVariantMap r = LeggiRiga(Contesto(),
                                    QStringLiteral("SELECT COUNT(*) AS N FROM ANAMAG WHERE CODICE = :C AND COALESCE(ESTENSIONE, '') = :E"),
                                    {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione}});
    return r.value(QStringLiteral("N")).toInt() > 0;
}

void TStFattureForm::DopoRiempimento(TAzioneStampa azione)
{
    // A print to the system's default printer, when there is none.
    if (SenzaStampantePredefinita && StampanteDocumento.isEmpty() && StampanteDefault.isEmpty() &&
        (azione == TAzioneStampa::Stampa || azione == TAzioneStampa::StampaMultiOpz))
        Avviso(QStringLiteral("Attenzione: il sistema non ha una stampante predefinita"));
    // Purchase documents, editing the model and a PDF alone never start the electronic step;
    // printing and preview do.
    if (Acquisto || azione == TAzioneStampa::Edita || azione == TAzioneStampa::SoloPDF) return;
    if (CheckGeneraFTElettronica->isHidden() || !CheckGeneraFTElettronica->isChecked()) return;
    // The print goes on whatever the electronic step met.
    try {
        // The flag tells a preview from a real print: GestisciFTElettronica uses it to ask for
        // consent before a preview sends the invoice.
        GestisciFTElettronica(azione == TAzioneStampa::Anteprima);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore durante l'export della fattura elettronica:") + QLatin1Char('\n') +
               plat::exceptionText(std::current_exception()));
    }
}

// The checks run in order and stop at the first that fails, after telling the user why, so one
// call reports one obstacle. The row comes from GestisciFTElettronica, which calls this before it
// takes the mark or a progressive: a refusal here uses up no number and writes no file. With the
// sending flag off, the portal credentials and the VAT number are not required.
bool TStFattureForm::ControlliFTElettronica(const QVariantMap& t, bool invio)
{
    // 1-3. Folder, company tax code, what sending needs.
    const QString percorso = tabX("FTE_Percorso");
    if (percorso.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: il percorso per l'export delle fatture elettroniche non è configurato"));
        return false;
    }
    if (!QFileInfo(percorso).isDir()) {
        Avviso(QStringLiteral("Attenzione: il percorso configurato per l'export delle fatture elettroniche non è stato trovato"));
        return false;
    }
    // Needed even without sending, because GestisciFTElettronica builds the file name from this
    // code.
    if (tabX("FTE_CFCedente").isEmpty()) {
        Avviso(QStringLiteral("Attenzione: il codice fiscale della ditta (cedente) non è configurato"));
        return false;
    }
    if (invio) {
        if (tabX("FTE_NomeUtente", true).isEmpty() || ModuloDocumenti()->ValoreTabX(QStringLiteral("FTE_Password"), true).isEmpty()) {
            Avviso(QStringLiteral("Attenzione: per l'invio automatico è necessario parametrizzare anche le credenziali di accesso al "
                                  "portale"));
            return false;
        }
        if (tabX("FTE_PICedente").isEmpty()) {
            Avviso(QStringLiteral("Attenzione: per l'invio automatico è necessario parametrizzare anche la partita IVA della ditta "
                                  "(cedente)"));
            return false;
        }
    }
    // 4. Expenses go into the file under their configured article.
    struct TSpesa {
        // Must be one of the names that GestisciFTElettronica puts in the row. A name absent from
        // it would read as 0 and the expense would be skipped without a message.
        const char* colonna;
        const char* codice;
        const char* estensione;
        const char* nome;
    };
    for (const TSpesa& s : {TSpesa{"SPESEBANCARIE", "FTE_CodArtSpeseBancarie", "FTE_EstArtSpeseBancarie", "bancarie"},
                            TSpesa{"SPESETRASPORTO", "FTE_CodArtSpeseTrasporto", "FTE_EstArtSpeseTrasporto", "trasporto"},
                            TSpesa{"SPESEIMBALLO", "FTE_CodArtSpeseImballo", "FTE_EstArtSpeseImballo", "imballo"}}) {
        // The test is for different from zero, so a negative expense also needs its article, while
        // the discount and stamp duty checks below look at positive amounts alone.
        if (Numero(t, s.colonna) == 0) continue;
        const QString inizio = QStringLiteral("Attenzione: nella fattura compaiono delle spese ") + QLatin1String(s.nome) +
                               QStringLiteral(" ma ");
        const QString codice = tabX(s.codice), estensione = tabX(s.estensione);
        if (codice.isEmpty()) {
            Avviso(inizio + QStringLiteral("non è stato configurato il relativo codice articolo da riversare nella fattura elettronica"));
            return false;
        }
        // The extension may be left empty in the settings, and the article is then looked up
        // without one. The code has no such freedom, as the test above has already refused an
        // empty one.
        if (!ArticoloCodificato(codice, estensione)) {
            Avviso(inizio + QStringLiteral("il relativo codice articolo da riversare nella fattura elettronica (cod. \"%1\", est. "
                                           "\"%2\") non è codificato")
                                .arg(codice, estensione));
            return false;
        }
    }
    // 5-6. Header discount and stamp duty need their sentences.
    if (Numero(t, "PERCSCONTO") > 0 && tabX("FTE_ScontiInFattura").isEmpty()) {
        Avviso(QStringLiteral("Attenzione: nella fattura è stata indicata una % sconto in testata ma non è stato configurata la "
                              "frase da riversare nella fattura elettronica"));
        return false;
    }
    // The placeholder receives the sign that tells the two columns apart in the message: plus for
    // ARTICOLO15A, minus for ARTICOLO15B.
    const QString bollo = QStringLiteral("Attenzione: nella fattura è stata indicato un importo bollo (Art. 15 %1) ma non è stato "
                                         "configurata la frase da riversare nella fattura elettronica e/o il codice IVA relativo");
    // One VAT code serves both stamp duty columns, whereas each has its own sentence. An invoice
    // with an amount in ARTICOLO15A needs FTE_DicituraArt15Add and this code; the other sentence
    // may stay empty.
    const bool codIvaBollo = !tabX("FTE_CodIVABollo").isEmpty();
    if (Numero(t, "ARTICOLO15A") > 0 && (tabX("FTE_DicituraArt15Add").isEmpty() || !codIvaBollo)) {
        Avviso(bollo.arg(QLatin1Char('+')));
        return false;
    }
    if (Numero(t, "ARTICOLO15B") > 0 && (tabX("FTE_DicituraArt15Det").isEmpty() || !codIvaBollo)) {
        Avviso(bollo.arg(QLatin1Char('-')));
        return false;
    }
    // 7-10. The document kind and what it asks for.
    const QString tipo = Testo(t, "FATTURANOTACREDITO");
    // Both values come from a left join on the document type, so they are empty when TIPIDOC has
    // no row for the invoice's line and type. The join keeps the invoice row in that case, which
    // lets this check report the problem.
    if (Testo(t, "TIPODOC").isEmpty() || tipo.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: il tipo documento della fattura non è stato riconosciuto"));
        return false;
    }
    const bool cedenteDiverso = !Testo(t, "CEDENTE_PREST_DIVERSO").isEmpty();
    const QString senzaCedente =
        QStringLiteral("Attenzione: con il tipo documento %1 è obbligatorio specificare un cedente/prestatore differente");
    // TD16 has three ways through. With the tag in the notes and a different supplier the two
    // contradict each other and the step stops; with the tag alone the user must confirm; without
    // the tag a different supplier is required. The tag is matched in any letter case.
    if (tipo == QLatin1String("TD16")) {
        if (Testo(t, "NOTE").contains(QLatin1String("<TD16EMITTENTE_COME_CEDENTE>"), Qt::CaseInsensitive)) {
            if (cedenteDiverso) {
                Avviso(QStringLiteral("Attenzione: tag nelle note non congruo con la presenza del cedente/prestatore differente"));
                return false;
            }
            if (!Conferma(QStringLiteral("Attenzione: riscontrato tag emittente come cedente.") + QLatin1Char('\n') +
                          QStringLiteral("Procedo con questo standard anomalo?")))
                return false;
        } else if (!cedenteDiverso) {
            Avviso(senzaCedente.arg(tipo));
            return false;
        }
    } else if ((tipo == QLatin1String("TD17") || tipo == QLatin1String("TD18") || tipo == QLatin1String("TD19")) && !cedenteDiverso) {
        Avviso(senzaCedente.arg(tipo));
        return false;
    }
    if (tipo == QLatin1String("TD17") || tipo == QLatin1String("TD18")) {
        QDate data;
        QString numero, messaggio;
        // The date and number are filled by the call but not used here: what counts is whether the
        // foreign invoice's references were recognised, and the message that explains why not.
        // TD19 needs the different supplier above but not these references.
        if (!ModuloDocumenti()->RiconosciDatiFTEsteraColl(IdDocumento.toInt(), data, numero, messaggio)) {
            Avviso(QStringLiteral("Attenzione - Riscontrata irregolarità con i rif. fatt. estera (obbligatori per TD17 e TD18):") +
                   QLatin1Char('\n') + messaggio);
            return false;
        }
    }
    if (tipo == QLatin1String("TD22") && Testo(t, "TIPOREGIMPOSTAADEBITOTD22").isEmpty()) {
        Avviso(QStringLiteral("Attenzione: le fatture di tipo TD22 ESTRAZIONE BENI DA DEP IVA vogliono che sia specificato il TIPO "
                              "REGOLARIZZAZIONE IMPOSTA A DEBITO."));
        return false;
    }
    // 11. Rows, none priced without a description.
    const QVariantMap righe = LeggiRiga(
        Contesto(),
        // A text of blanks alone equals '' (the engine pads the shorter
        // text with blanks), as its trimmed text would: no row's text is
        // trimmed to know it.
        QStringLiteral("SELECT COUNT(*) AS N, COUNT(CASE WHEN PREZZOUNITARIO <> 0 AND (DESCRIZIONE IS NULL OR DESCRIZIONE = '') "
                       "THEN 1 END) AS SENZADESCR FROM RIGHE WHERE CODICEFATTURA = :ID"),
        {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    if (righe.value(QStringLiteral("N")).toInt() == 0) {
        Avviso(QStringLiteral("Attenzione: la fattura non contiene testo"));
        return false;
    }
    if (righe.value(QStringLiteral("SENZADESCR")).toInt() > 0) {
        Avviso(QStringLiteral("Attenzione: la fattura contiene delle righe con prezzo ma senza descrizione"));
        return false;
    }
    // 12. A failed last step is redone only on request.
    if (!CheckRigeneraFTElettronica->isChecked()) {
        const QString stato = Testo(t, "STATUSGENINVFTELETTRONICA");
        const QString rigenera = QStringLiteral(" Per procedere alla rigenerazione ed all'invio è necessario selezionare "
                                                "\"Rigenera ft. elett.\".");
        if (stato == QLatin1String("XML_ERRORE_GEN")) {
            Avviso(QStringLiteral("Attenzione: l'ultima generazione XML si è conclusa con esito negativo. Per procedere alla "
                                  "rigenerazione è necessario selezionare \"Rigenera ft. elett.\"."));
            return false;
        }
        if (stato == QLatin1String("FT_ERRORE_INVIO")) {
            // The advice to tick the regenerate box is added when sending is enabled, because its
            // text speaks of generating and sending.
            Avviso(QStringLiteral("Attenzione: l'ultimo invio XML si è concluso con esito negativo.") + (invio ? rigenera : QString()));
            return false;
        }
        if (stato == QLatin1String("FT_SCARTATA") || stato == QLatin1String("FT_MANCATA_CONSEGNA")) {
            Avviso(QStringLiteral("Attenzione: XML sul portale contrassegnato da esito negativo.") + (invio ? rigenera : QString()));
            return false;
        }
    }
    // 13. Instalments kept in the legacy accounting are taken over first.
    if (tabX("ModoContabScad") != QLatin1String("1") && tabX("RibaltaScadPX") == QLatin1String("1")) {
        try {
            RibaltaScadenzePXsuFB(*ModuloDocumenti(), IdDocumento);
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante il check delle scadenze paradox:") + QLatin1Char('\n') +
                   plat::exceptionText(std::current_exception()));
            return false;
        }
    }
    // 14-16. Letter of intent, stamp duty of an exemption, instalments.
    QString messaggio;
    const int esenzione = ModuloDocumenti()->CheckEsenzioneIVA(IdDocumento, messaggio);
    // Any positive result shows the customer's summary with the message, but 1 alone blocks; a
    // higher value is a warning and the checks go on. Zero or less passes in silence.
    if (esenzione > 0) {
        QString riepilogo;
        ModuloDocumenti()->ComponiRiepilogoDatiEs(Testo(t, "CODICECLIENTE"), t.value(QStringLiteral("DATADOCUMENTO")).toDate(),
                                                  riepilogo);
        Avviso(riepilogo + QLatin1Char('\n') + messaggio);
        if (esenzione == 1) return false;
    }
    // The question is asked only when the stamp duty check fails, as the second operand is
    // evaluated just then. Answering No ends the step.
    if (!ModuloDocumenti()->CheckBolloEsenzioneIVA(IdDocumento) &&
        !Conferma(QStringLiteral("Attenzione: nel documento è presente l'esenzione IVA ma non il bollo. Continuare lo stesso con la "
                                 "generazione del documento elettronico?")))
        return false;
    // This check offers no way to proceed: the dialog informs, and the step stops once it is
    // closed.
    if (!ValidaTotScadenzeFTE(*ModuloDocumenti(), IdDocumento)) {
        TErroreSireloForm f(this);
        f.setCaption(QStringLiteral("Segnalazione"));
        f.setWindowIcon(windowIcon());
        f.LabelAvviso->setText(QStringLiteral("ANOMALIA SU SCADENZE PAGAMENTI:") + QLatin1Char('\n') +
                               QStringLiteral("SISTEMARE LE SCADENZE O DISABILITARE I CONTROLLI IN IMPOSTAZIONI."));
        f.showModal();
        return false;
    }
    return true;
}

// Drives the whole step: reads the invoice, runs the checks, takes the mark, reads state and
// progressive again, assigns a number if there is none, decides whether the file on disk already
// settles the matter, then generates and, if enabled, sends. The order matters, because nothing
// that numbers, writes or sends an ordinary invoice may happen before the mark is held.
void TStFattureForm::GestisciFTElettronica(bool anteprima)
{
    if (SenzaFTElettronica || Acquisto || DirittiUtente(Contesto()).SolaLettura()) return;
    // This box wins over the ordinary generation: its own routine does the work and none of the
    // checks, the mark or the progressive below are reached.
    if (!CheckGeneraFTElettronicaFittizia->isHidden() && CheckGeneraFTElettronicaFittizia->isChecked()) {
        GestisciFTElettronicaFittizia();
        IniOpzioniFTElettronica();
        return;
    }
    // The amounts are coalesced to 0 so that the checks can compare them directly. The list of
    // names must repeat the aliases of the select, separated by single spaces. State and
    // progressive from this row are good for the checks alone; the values that decide the
    // numbering are read again once the mark is held.
    const QVariantMap t = LetturaFresca(
        Contesto()->IBDatabase1,
        QStringLiteral("SELECT F.DATADOCUMENTO, COALESCE(F.PROGRESSIVOFTELETTRONICA, 0) AS PROGRESSIVO, "
                       "F.STATUSGENINVFTELETTRONICA, COALESCE(F.SPESEBANCARIE, 0) AS SPESEBANCARIE, "
                       "COALESCE(F.SPESETRASPORTO, 0) AS SPESETRASPORTO, COALESCE(F.SPESEIMBALLO, 0) AS SPESEIMBALLO, "
                       "COALESCE(F.PERCSCONTO, 0) AS PERCSCONTO, COALESCE(F.ARTICOLO15A, 0) AS ARTICOLO15A, "
                       "COALESCE(F.ARTICOLO15B, 0) AS ARTICOLO15B, F.CODICECLIENTE, F.CEDENTE_PREST_DIVERSO, F.NOTE, "
                       "F.TIPOREGIMPOSTAADEBITOTD22, T.TIPODOCUMENTO AS TIPODOC, T.FATTURANOTACREDITO "
                       "FROM FATTURE F LEFT JOIN TIPIDOC T ON T.LINEA = F.LINEA AND T.TIPODOCUMENTO = F.TIPODOCUMENTO "
                       "WHERE F.ID = :ID"),
        IdDocumento.toLongLong(),
        QStringLiteral("DATADOCUMENTO PROGRESSIVO STATUSGENINVFTELETTRONICA SPESEBANCARIE SPESETRASPORTO SPESEIMBALLO PERCSCONTO "
                       "ARTICOLO15A ARTICOLO15B CODICECLIENTE CEDENTE_PREST_DIVERSO NOTE TIPOREGIMPOSTAADEBITOTD22 TIPODOC "
                       "FATTURANOTACREDITO")
            .split(QLatin1Char(' ')));
    // The invoice was deleted, or not yet committed, so there is nothing to number.
    if (t.isEmpty()) return;
    // Either setting is enough to send. The flag then governs three things: the extra checks on
    // credentials, the question before a preview, and the sending itself.
    const bool invio = tabX("FTE_AbilitaInvioRicezione", true) == QLatin1String("1") ||
                       tabX("FTE_AbilitaSoloInvio", true) == QLatin1String("1");
    if (!ControlliFTElettronica(t, invio)) return;
    // A preview sends a fiscal document only when the user says so: a
    // generation that would go on to the sending is asked first (default
    // No), and a No leaves the invoice as it was.
    if (anteprima && invio && (CheckRigeneraFTElettronica->isChecked() || Testo(t, "STATUSGENINVFTELETTRONICA").isEmpty()) &&
        !Conferma(QStringLiteral("Attenzione: con \"Genera ft. elett.\" l'anteprima genera la fattura elettronica e la invia.\r"
                                 "Generare e inviare ora la fattura elettronica?"),
                  TPredefinito::No))
        return;
    TTabXForm* ctx = Contesto();
    const qint64 id = IdDocumento.toLongLong();
    // From here until its outcome is written the job is one user's.
    TMarcaInCorso marca(ctx->IBDatabase1, QStringLiteral("FTE"), id, ctx->GetNumUser());
    TMarcaInCorso::TEsito presa = TMarcaInCorso::TEsito::Occupata;
    QVariantMap stato0;
    try {
        presa = marca.Prendi();
        // Someone else is working on this invoice: leave without touching it. The outcome Ripresa,
        // a mark taken over from an interrupted job, goes on and is weighed further down when the
        // file already exists.
        if (presa == TMarcaInCorso::TEsito::Occupata) {
            Avviso(TMarcaInCorso::TestoOccupata());
            return;
        }
        // What the other user committed before we got the mark.
        stato0 = LetturaFresca(ctx->IBDatabase1,
                               QStringLiteral("SELECT COALESCE(PROGRESSIVOFTELETTRONICA, 0) AS PROGRESSIVO, "
                                              "STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
                               id, {QStringLiteral("PROGRESSIVO"), QStringLiteral("STATUSGENINVFTELETTRONICA")});
    } catch (const std::exception&) {
        Errore(ErroreLetturaStato() + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        return;
    }
    if (stato0.isEmpty()) return;
    // The progressive is taken once and committed before the file: a later
    // failure keeps the number; an invoice that has one keeps it.
    qint64 progressivo = stato0.value(QStringLiteral("PROGRESSIVO")).toLongLong();
    if (progressivo == 0) {
        try {
            // Must precede the GEN_ID below, which needs the generator to be there.
            PreparaGeneratoreFTElettronica(ctx);
            // A Firebird generator works outside transactions: the number is consumed even if the
            // update that follows fails. That can leave a gap in the sequence, but the same number
            // is not handed out twice.
            progressivo = LeggiRiga(ctx, QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 1) AS P FROM RDB$DATABASE"), {})
                              .value(QStringLiteral("P"))
                              .toLongLong();
            qint64 scritte = 0;
            EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& st) {
                // The condition on the old value keeps an already assigned progressive from being
                // overwritten. If this job draws 58 while the invoice has meanwhile received 57,
                // no row is updated, 57 stays and 58 goes unused.
                st.setSql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = :P WHERE ID = :ID AND "
                                         "COALESCE(PROGRESSIVOFTELETTRONICA, 0) = 0"));
                st.setParam(QStringLiteral("P"), progressivo);
                st.setParam(QStringLiteral("ID"), id);
                st.execute();
                scritte = st.rowsAffected();
            });
            // Anything but one row means that the invoice was numbered or removed in the meantime.
            // Going on would create a file whose name carries a number the invoice does not have.
            if (scritte != 1) {
                Avviso(TMarcaInCorso::TestoOccupata());
                return;
            }
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante l'assegnazione del progressivo della fattura elettronica") +
                   QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            return;
        }
    }
    // Folder and name depend on the settings, the document date and the progressive. As long as
    // these do not change, a later run arrives at the same path, and that is what lets the
    // existence test below recognise an earlier generation.
    const QString cartella =
        ComponiPercorsoFTE(*ModuloDocumenti(), tabX("FTE_Percorso"), t.value(QStringLiteral("DATADOCUMENTO")).toDate());
    // The progressive is narrowed to 32 bits for the name, so the counter has to stay within
    // 2147483647.
    const QString nomeFile = ComponiNomeFileFTE(tabX("FTE_CFCedente"), qint32(progressivo));
    const QString file = QDir(cartella).filePath(nomeFile);
    const bool rigenera = CheckRigeneraFTElettronica->isChecked();
    const QString stato = Testo(stato0, "STATUSGENINVFTELETTRONICA");
    const bool presente = QFileInfo::exists(file);
    // Without a file the recorded state decides. Generated or sent means that a file once existed,
    // so the user is told instead of a new one being made unasked. An empty state falls through to
    // the first generation.
    if (!presente && !rigenera) {
        if (stato == QLatin1String("XML_GENERATO")) {
            Avviso(QStringLiteral("Attenzione: la fattura elettronica risulta generata ma il file non è stato trovato. Si consiglia "
                                  "di effettuare una rigenerazione"));
            return;
        }
        if (stato == QLatin1String("FT_INVIATA")) {
            Errore(QStringLiteral("Attenzione: la fattura elettronica risulta inviata ma il file non è stato trovato"));
            return;
        }
    }
    // An existing file is neither written nor sent again without a request;
    // one left broken (by a writer of before, killed half way) is written
    // again whole.
    if (presente && !rigenera && FileXMLIntero(file)) {
        // The earlier job stopped after writing the file and before recording a sending. The file
        // may or may not have reached the portal, so the step neither sends nor regenerates, and
        // leaves the decision to the user.
        if (presa == TMarcaInCorso::TEsito::Ripresa && stato != QLatin1String("FT_INVIATA")) {
            // The user who died had written the file: whether it was sent
            // only the portal knows.
            try {
                // An empty state means the job ended before its outcome was recorded; it is
                // completed now, in the name of the user who had started it. The IS NULL in the
                // update keeps any state written since then from being lost.
                if (stato.isEmpty())
                    EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& st) {
                        st.setSql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'XML_GENERATO', "
                                                 "OPFATTURAELETTRONICA = :U WHERE ID = :ID AND STATUSGENINVFTELETTRONICA IS NULL"));
                        st.setParam(QStringLiteral("U"), marca.UtentePrecedente());
                        st.setParam(QStringLiteral("ID"), id);
                        st.execute();
                    });
            } catch (const std::exception&) {
                Errore(ErroreLetturaStato() + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            }
            Avviso(QStringLiteral("Attenzione: un'elaborazione precedente della fattura elettronica si è interrotta dopo la "
                                  "scrittura del file, che non viene né rigenerato né inviato di nuovo. Verificare sul portale "
                                  "l'esito dell'invio prima di selezionare \"Rigenera ft. elett.\"."));
            IniOpzioniFTElettronica();
        }
        return;
    }
    {
        TInfoElabForm finestra(this);
        finestra.Label2->setAlignment(Qt::AlignCenter);
        finestra.BarraProgresso->hide();
        finestra.ButtonAnnulla->hide();
        finestra.Label2->setText(QStringLiteral("Creazione XML fattura elettronica in corso"));
        finestra.show();
        // Generation and sending run on this same thread and hold up the event loop, so pending
        // events are handled here, or the window would not be painted before the work begins.
        TInfoElabForm::ElaboraEventi();
        try {
            // The member keeps the outcome of the step beyond this method. With sending enabled, a
            // generated file that the channel did not accept sets it back to false.
            FTElettronicaElaborata = GeneraXMLFTElettronica(file);
        } catch (const std::exception&) {
            // Closed before the message, so that the progress window does not stay on screen,
            // claiming work in progress, while the user reads the error.
            finestra.close();
            Errore(QStringLiteral("Errore durante l'export della fattura elettronica:") + QLatin1Char('\n') +
                   plat::exceptionText(std::current_exception()));
            FTElettronicaElaborata = false;
        }
        // Sending follows a generation that succeeded in this same run; a file left by an earlier
        // run is not sent from here.
        if (FTElettronicaElaborata && invio) {
            finestra.Label2->setText(QStringLiteral("Invio XML fattura elettronica in corso"));
            TInfoElabForm::ElaboraEventi();
            try {
                const bool inviata = InviaXMLFTElettronica(cartella, nomeFile);
                FTElettronicaElaborata = inviata;
            } catch (const std::exception&) {
                finestra.close();
                Errore(QStringLiteral("Invio fattura non riuscito") + QStringLiteral("\n\n") +
                       plat::exceptionText(std::current_exception()));
            }
        }
    }
    // The box's state remembered for the user; a state already stored is
    // not written again (a commit, several page writes where writes are
    // forced).
    if (!CheckGeneraFTElettronica->isHidden()) {
        const QString genera = CheckGeneraFTElettronica->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        // Starts as false, so a comparison that raises leads to a write: a needless write costs
        // little, a lost choice would show up at the next opening.
        bool uguale = false;
        try {
            uguale = ImpostazioneUtenteGiaUguale(ctx->IBDatabase1, QStringLiteral("GeneraFTElettronica"), ctx->GetNumUser(), genera);
        } catch (const std::exception&) {
            // Unknown: written, as always.
        }
        if (!uguale) ctx->SettaValoreTabX(QStringLiteral("GeneraFTElettronica"), genera, true);
    }
    // Last on purpose: it reads the state just committed and the setting just saved, and brings
    // label and boxes into line with them.
    IniOpzioniFTElettronica();
}

// Composes the invoice, checks it, saves it and records the outcome. The result is true when the
// file was saved, and that is the caller's condition for sending.
bool TStFattureForm::GeneraXMLFTElettronica(const QString& file)
{
    // The lines of the print session when the model prints synthesised rows.
    const TModelloPers modello(ModelloPersonalizzazione);
    // Three separate grounds, any of which is enough: the three settings all at "1"; a model for
    // which Kelv() holds, provided there are no amount discrepancies; or the ZEPPOLINAKS model.
    // Otherwise no session code is passed on.
    const bool daSessione = (tabX("AbilitaTagSpecialiDistinte") == QLatin1String("1") &&
                             tabX("StampaDistinteDDT") == QLatin1String("1") && tabX("StdFtBrivon2019") == QLatin1String("1")) ||
                            (modello.Kelv() && !DiscrepanzeImporti) || modello.E(QStringLiteral("ZEPPOLINAKS"));
    std::unique_ptr<TFTE_Documento> fte =
        ComponiFatturaElettronica(*ModuloDocumenti(), IdDocumento, daSessione ? CodiceSessione : QString());
    auto elenco = [](const QString& titolo, const QStringList& righe) {
        QString testo = titolo;
        for (const QString& r : righe) testo += QStringLiteral("\n- ") + r;
        return testo;
    };
    bool esito = false;
    QStringList errori;
    // The two checks differ in weight. Errors prevent the saving and are recorded as a failed
    // generation, so the next attempt needs the regenerate box. Remarks merely ask the user, and a
    // No returns at once, leaving state and repetition counter as they were.
    if (!fte->VerificaErrori(errori)) {
        Avviso(elenco(QStringLiteral("Export fattura elettronica non consentito:\n"), errori));
    } else {
        QStringList segnalazioni;
        if (!fte->VerificaSegnalazioni(segnalazioni) &&
            !Conferma(elenco(QStringLiteral("Segnalazioni non bloccanti:\n"), segnalazioni) +
                      QStringLiteral("\n\nEffettuare lo stesso la generazione?")))
            return false;
        esito = fte->SalvaXML(file);
        // A simplified file the checks of its format refused says why.
        QStringList motivi;
        if (!esito)
            Avviso(fte->VerificaErroriSemplificata(motivi)
                       ? QStringLiteral("Export fattura elettronica non riuscito")
                       : elenco(QStringLiteral("Export fattura elettronica non riuscito:\n"), motivi));
    }
    // Written after the file, never before: a job cut off between the two leaves a file with an
    // empty state, which is the case GestisciFTElettronica recovers when it takes over the mark.
    // The repetition level rises with failures as well as successes: NULL becomes 1, then 2 at the
    // next attempt.
    EseguiInTransazione(Contesto()->IBDatabase1, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = :S, OPFATTURAELETTRONICA = :U, "
                                 "LIVELLORIPETIZIONEEXPXML = COALESCE(LIVELLORIPETIZIONEEXPXML, 0) + 1 WHERE ID = :ID"));
        st.setParam(QStringLiteral("S"), esito ? QStringLiteral("XML_GENERATO") : QStringLiteral("XML_ERRORE_GEN"));
        st.setParam(QStringLiteral("U"), Contesto()->GetNumUser());
        st.setParam(QStringLiteral("ID"), IdDocumento.toLongLong());
        st.execute();
    });
    return esito;
}

bool TStFattureForm::InviaXMLFTElettronica(const QString& cartella, const QString& nomeFile)
{
    const QString piattaforma = tabX("FTE_Piattaforma");
    const QString file = QDir(cartella).filePath(nomeFile);
    // Only the last of the three channels fills these. With the other two they stay empty and are
    // stored as NULL.
    QString richiesta, zip, archivio;
    bool inviata = false;
    // The channels report a file they did not deliver by raising their
    // message: that is a failed sending, recorded as such.
    QString rifiuto;
    try {
        // Any value other than "1" or "2", an unset platform included, goes to the last channel,
        // which takes folder and file name apart instead of the full path.
        if (piattaforma == QLatin1String("1")) inviata = InviaFTETANZO(*ModuloDocumenti(), file, IdDocumento);
        else if (piattaforma == QLatin1String("2")) inviata = InviaFTEVIMER(*ModuloDocumenti(), file, IdDocumento);
        else inviata = InviaFTEBlueNext(*ModuloDocumenti(), cartella, nomeFile, IdDocumento, richiesta, zip, archivio);
    } catch (const ErroreFTE& e) {
        inviata = false;
        rifiuto = e.text();
    }
    // An identifier is stored when the invoice was sent and the text is not blank. After a failed
    // sending all three columns become NULL, so values from an earlier sending do not stay beside
    // an error state.
    auto oNull = [&](const QString& v) { return inviata && !v.trimmed().isEmpty() ? QVariant(v) : QVariant(); };
    EseguiInTransazione(Contesto()->IBDatabase1, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = :S, OPTRASMFTELETTRONICA = :U, "
                                 "NOMEFILERICHDAPORTALEFTEL = :R, ZIPTRASMAPORTALEFTELETTRONICA = :Z, "
                                 "ARCHIVEIDASSEGNDAPORTALEFTEL = :A WHERE ID = :ID"));
        st.setParam(QStringLiteral("S"), inviata ? QStringLiteral("FT_INVIATA") : QStringLiteral("FT_ERRORE_INVIO"));
        // The sending user is cleared on failure, in step with the identifiers, so the column
        // names someone just for a sending that succeeded.
        st.setParam(QStringLiteral("U"), inviata ? QVariant(Contesto()->GetNumUser()) : QVariant());
        st.setParam(QStringLiteral("R"), oNull(richiesta));
        st.setParam(QStringLiteral("Z"), oNull(zip));
        st.setParam(QStringLiteral("A"), oNull(archivio));
        st.setParam(QStringLiteral("ID"), IdDocumento.toLongLong());
        st.execute();
    });
    // Shown after the state is committed: the dialog waits for the user, and the outcome must not
    // depend on when it is closed. A channel that returns false without raising leaves the text
    // empty, and no message appears here.
    if (!rifiuto.isEmpty()) Errore(QStringLiteral("Invio fattura non riuscito") + QStringLiteral("\n\n") + rifiuto);
    return inviata;
}

// Shows the electronic document without creating or sending anything. The temporary folder, the
// user's permission and the portal credentials are required for issued and received documents
// alike; the folder of issued invoices and the generation state concern sales alone.
void TStFattureForm::ButtonAnteprimaFEClick()
{
    TTabXForm* ctx = Contesto();
    const QString temporanei = ctx->GetV(QStringLiteral("TempDir")).trimmed();
    if (temporanei.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: il percorso file temporanei non è configurato"));
        return;
    }
    if (!QFileInfo(temporanei).isDir()) {
        Avviso(QStringLiteral("Attenzione: il percorso file temporanei non è stato trovato"));
        return;
    }
    // The setting that enables sending alone does not open the preview: the user needs either
    // sending with receiving, or the one for viewing.
    if (tabX("FTE_AbilitaInvioRicezione", true) != QLatin1String("1") && tabX("FTE_AbilitaSoloMostra", true) != QLatin1String("1")) {
        Avviso(QStringLiteral("Attenzione: l'utente non è abilitato alla visualizzazione dei documenti elettronici"));
        return;
    }
    if (!Acquisto) {
        const QString percorso = tabX("FTE_Percorso");
        if (percorso.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: il percorso fatture elettroniche emesse non è configurato"));
            return;
        }
        if (!QFileInfo(percorso).isDir()) {
            Avviso(QStringLiteral("Attenzione: il percorso fatture elettroniche emesse non è stato trovato"));
            return;
        }
        QString stato;
        try {
            // The state is read again rather than taken from the label, since another user may
            // have generated the invoice after this window was opened.
            stato = Testo(LetturaFresca(ctx->IBDatabase1,
                                        QStringLiteral("SELECT STATUSGENINVFTELETTRONICA FROM FATTURE WHERE ID = :ID"),
                                        IdDocumento.toLongLong(), {QStringLiteral("STATUSGENINVFTELETTRONICA")}),
                          "STATUSGENINVFTELETTRONICA");
        } catch (const std::exception&) {
            Errore(ErroreLetturaStato() + QLatin1Char('\n') +
                   plat::exceptionText(std::current_exception()));
            return;
        }
        if (stato.isEmpty()) {
            Avviso(QStringLiteral("Fattura elettronica non generata"));
            return;
        }
        // Just an empty state and a failed generation stop the preview. An invoice whose sending
        // failed or that was rejected has been generated, so it can still be looked at.
        if (stato == QLatin1String("XML_ERRORE_GEN")) {
            Avviso(QStringLiteral("Fattura elettronica non generata a causa di un errore"));
            return;
        }
    }
    if (tabX("FTE_NomeUtente", true).isEmpty() || ModuloDocumenti()->ValoreTabX(QStringLiteral("FTE_Password"), true).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: le credenziali di accesso al portale non sono configurate"));
        return;
    }
    // Both viewer calls return the text to show the user and report failure by raising, so a
    // single handler covers the two kinds of document.
    try {
        // The viewer is the intermediary's program: the user is told where
        // the document went.
        Informazione(Acquisto ? MostraAnteprimaDocumentoRicevuto(*ModuloDocumenti(), IdDocumento)
                              : MostraAnteprimaDocumentoEmesso(*ModuloDocumenti(), IdDocumento));
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
}

} // namespace warf
