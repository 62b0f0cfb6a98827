/*
 * Holds, as fixed tables, what each print action sends for five document kinds, and turns one
 * table plus the values of a print into a request. The creation functions fill a descriptor with
 * titles, tag sequences and rules keyed by action, and the public accessors build each descriptor
 * on first use and then return the same constant object. ComponiRichiesta walks a sequence in
 * order, lets scritta decide whether an entry is written and valore supply its text. A new tag is
 * therefore mostly a matter of placing an entry in the right sequence, while a new source or
 * condition also needs its case in those two functions.
 */
#include "printing/core/DescrittoreStampa.h"

namespace warf {

namespace {

using F = TFonteTag;
using C = TCondizioneTag;
using A = TAzioneStampa;

// The tag is still written, with an empty value; that differs from leaving it out of the request,
// which takes a condition or no entry at all.
TVoceRichiesta vuoto(const char* tag) { return {tag, F::Testo, ""}; }
TVoceRichiesta uno(const char* tag) { return {tag, F::Testo, "1"}; }
// The entry keeps only the pointer to the tag, so the name must outlive the descriptor. String
// literals do, a temporary's buffer would not.
TVoceRichiesta da(const char* tag, F fonte, C quando = C::Sempre) { return {tag, fonte, "", quando}; }


// The archive pair: both tags only when the document has an archive path.
void archivio(TSequenzaRichiesta& s)
{
    // Both entries carry C::Archivio, so they appear or vanish together. ConArchivio recognises a
    // sequence by this condition, and an archive tag added without it would go unnoticed there.
    s.push_back({"GeneraPDFStorico", F::Testo, "1", C::Archivio});
    s.push_back(da("FilePDFStorico", F::FilePDFStorico, C::Archivio));
}

// The sender entries have no condition, so they are written even when the account data are empty.
// The mail sequences append them after CodiceSessione, as their last tags.
void mittente(TSequenzaRichiesta& s)
{
    for (const auto& [tag, fonte] : {std::pair{"Mail_MittenteNome", F::MailMittenteNome},
                                     std::pair{"Mail_MittenteIndirizzo", F::MailMittenteIndirizzo},
                                     std::pair{"Mail_UserName", F::MailUtente}, std::pair{"Mail_Password", F::MailPassword},
                                     std::pair{"Mail_Smtp", F::MailSmtp}, std::pair{"Mail_SmtpPorta", F::MailPorta}})
        s.push_back(da(tag, fonte));
}

// The head of the note's preview, print, multi-option and edit requests,
// up to the print tables.
TSequenzaRichiesta testaDDT(bool sql, const char* nascondi)
{
    TSequenzaRichiesta s;
    // Without sql the tag is missing altogether, not empty; only the edit request asks for that.
    if (sql) s.push_back(vuoto("SQLStampa"));
    s.push_back(da("NomeReport", F::Report));
    s.push_back(da("TitoloStampa", F::Titolo));
    // These stay empty even for the spreadsheet mail, which starts from this head. The mail with
    // PDF needs real values here and so spells out its own sequence.
    for (const char* t : {"IndirizzoMail", "OggettoMail", "CorpoMail", "CampoVariazioniSaltoPagina", "UsaApplicativoMailDiDefault"})
        s.push_back(vuoto(t));
    s.push_back(da("PercorsoTemporaneo", F::TempDir));
    s.push_back(vuoto("EditaReport"));
    // The text is the caller's: "1" for the direct actions, empty for the multi-option print.
    s.push_back({"NascondiOpzioniPrint", F::Testo, nascondi});
    s.push_back(vuoto("NascondiForm"));
    s.push_back(da("TabellaTestate", F::TabellaTestate));
    s.push_back(da("TabellaRighe", F::TabellaRighe));
    return s;
}

// Head, orientation, action, archive pair, session, in that order. For a landscape print with an
// archive path, the tags after the head are OrientamentoStampa, StampaDiretta, GeneraPDFStorico,
// FilePDFStorico and CodiceSessione; for an upright print without a path, only StampaDiretta and
// CodiceSessione.
TSequenzaRichiesta azioneDDT(bool sql, const char* nascondi, const char* azione, bool conArchivio)
{
    TSequenzaRichiesta s = testaDDT(sql, nascondi);
    s.push_back(da("OrientamentoStampa", F::Orientamento, C::Orizzontale));
    s.push_back(uno(azione));
    if (conArchivio) archivio(s);
    s.push_back(da("CodiceSessione", F::Sessione));
    return s;
}

// Here FileExport has no condition, unlike in the mail sequences: the tag is written even if the
// file name is empty. A change here reaches the export of notes, invoices and both kinds of
// orders, and the invoice's PDF-only request.
TSequenzaRichiesta esportaPDF()
{
    return {da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("PercorsoTemporaneo", F::TempDir),
            uno("NascondiOpzioniPrint"), da("TabellaTestate", F::TabellaTestate), da("TabellaRighe", F::TabellaRighe),
            uno("GeneraSoloPDF"), da("FileExport", F::FileExport), da("CodiceSessione", F::Sessione)};
}

// Builds the transport note's descriptor. SoloPDF gets a sequence and a rule but no title, so
// TitoloDi answers an empty string for it; its sequence has no TitoloStampa either.
TDescrittoreStampa creaDDT()
{
    TDescrittoreStampa d;
    d.Caption = QStringLiteral("Stampa DDT");
    for (A a : {A::Anteprima, A::Stampa, A::StampaMultiOpz, A::Edita, A::MailPDF, A::MailXLS}) d.Titoli[a] = QStringLiteral("Stampa DDT");
    d.Titoli[A::ExportPDF] = QStringLiteral("Export PDF");
    // The copy is taken once all the titles are in place, so the load titles differ only in the
    // line that follows. A title added to Titoli after this point would be missing for loads.
    d.TitoliCarico = d.Titoli;
    d.TitoliCarico[A::MailPDF] = QStringLiteral("Stampa DDT di carico");

    d.Sequenze[A::Anteprima] = azioneDDT(true, "1", "AnteprimaDiretta", true);
    d.Sequenze[A::Stampa] = azioneDDT(true, "1", "StampaDiretta", true);
    d.Sequenze[A::StampaMultiOpz] = azioneDDT(true, "", "StampaMultiOpzDiretta", false);
    d.Sequenze[A::Edita] = azioneDDT(false, "1", "EditaReportDiretto", false);
    {
        // Written out in full because address, subject and body come from the mail data and
        // ProgrammaMail sits among them. It has no archive pair, so ConArchivio is false for this
        // action.
        TSequenzaRichiesta s{vuoto("SQLStampa"), da("NomeReport", F::Report), da("TitoloStampa", F::Titolo),
                             da("IndirizzoMail", F::MailIndirizzo), da("OggettoMail", F::MailOggetto),
                             da("CorpoMail", F::MailCorpo), vuoto("CampoVariazioniSaltoPagina"),
                             da("ProgrammaMail", F::MailProgramma), da("UsaApplicativoMailDiDefault", F::MailUsaDefault),
                             da("PercorsoTemporaneo", F::TempDir), vuoto("EditaReport"), vuoto("NascondiOpzioniPrint"),
                             vuoto("NascondiForm"), da("TabellaTestate", F::TabellaTestate), da("TabellaRighe", F::TabellaRighe),
                             da("FileExport", F::FileExport, C::FileExport), uno("TabXInizializzato"),
                             da("OrientamentoStampa", F::Orientamento, C::Orizzontale), uno("MailConPDFDiretta"),
                             da("CodiceSessione", F::Sessione)};
        mittente(s);
        d.Sequenze[A::MailPDF] = s;
    }
    {
        TSequenzaRichiesta s = testaDDT(true, "1");
        s.push_back(da("OrientamentoStampa", F::Orientamento, C::Orizzontale));
        // Dropped when there is no file, while MailConXLSDiretta below is written in any case.
        s.push_back(da("FileExport", F::FileExport, C::FileExport));
        s.push_back(uno("MailConXLSDiretta"));
        archivio(s);
        s.push_back(da("CodiceSessione", F::Sessione));
        d.Sequenze[A::MailXLS] = s;
    }
    d.Sequenze[A::ExportPDF] = esportaPDF();
    // The one sequence whose session tag is conditional: with SessioneSoloPDF false the request
    // ends at FileExport.
    d.Sequenze[A::SoloPDF] = {vuoto("SQLStampa"), da("NomeReport", F::Report), da("PercorsoTemporaneo", F::TempDir),
                              uno("NascondiOpzioniPrint"), da("TabellaTestate", F::TabellaTestate),
                              da("TabellaRighe", F::TabellaRighe), uno("GeneraSoloPDF"), da("FileExport", F::FileExport),
                              da("CodiceSessione", F::Sessione, C::SessioneSoloPDF)};

    // The values go by position: mark, CSV check, labels, copies. The print's {Prima, true, true,
    // true} marks the note before the printer is chosen, checks the CSV copy, allows labels and
    // sends one request per copy. The three booleans can be swapped without a compile error.
    d.Regole[A::Anteprima] = {TMarcaStampato::DopoSeVisibile, true, false, false};
    d.Regole[A::Stampa] = {TMarcaStampato::Prima, true, true, true};
    d.Regole[A::StampaMultiOpz] = {TMarcaStampato::Prima, false, true, false};
    d.Regole[A::Edita] = {TMarcaStampato::Dopo, false, false, false};
    d.Regole[A::MailPDF] = {TMarcaStampato::Dopo, false, false, false};
    d.Regole[A::MailXLS] = {TMarcaStampato::Prima, true, true, true};
    d.Regole[A::ExportPDF] = {TMarcaStampato::Mai, false, false, false};
    d.Regole[A::SoloPDF] = {TMarcaStampato::Mai, false, false, false};
    return d;
}

// The invoice's requests of the six dialog actions: head, temporary folder,
// options hidden, tables, the action; the mail with PDF with its account.
void sequenzeFatture(TDescrittoreStampa& d)
{
    // The invoice's head has neither SQLStampa nor an orientation tag, so a landscape model
    // changes nothing in these requests. The receipt uses the same sequences, and a change here
    // affects both kinds.
    auto base = [](const char* azione, bool conArchivio) {
        TSequenzaRichiesta s{da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("PercorsoTemporaneo", F::TempDir),
                             uno("NascondiOpzioniPrint"), da("TabellaTestate", F::TabellaTestate),
                             da("TabellaRighe", F::TabellaRighe), uno(azione)};
        if (conArchivio) archivio(s);
        s.push_back(da("CodiceSessione", F::Sessione));
        return s;
    };
    d.Sequenze[A::Anteprima] = base("AnteprimaDiretta", true);
    d.Sequenze[A::Stampa] = base("StampaDiretta", true);
    d.Sequenze[A::StampaMultiOpz] = base("StampaMultiOpzDiretta", false);
    d.Sequenze[A::Edita] = base("EditaReportDiretto", false);
    {
        TSequenzaRichiesta s{da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("IndirizzoMail", F::MailIndirizzo),
                             da("OggettoMail", F::MailOggetto), da("CorpoMail", F::MailCorpo),
                             da("UsaApplicativoMailDiDefault", F::MailUsaDefault), da("ProgrammaMail", F::MailProgramma),
                             da("PercorsoTemporaneo", F::TempDir), da("TabellaTestate", F::TabellaTestate),
                             da("TabellaRighe", F::TabellaRighe), da("FileExport", F::FileExport, C::FileExport),
                             uno("TabXInizializzato"), uno("MailConPDFDiretta"), da("CodiceSessione", F::Sessione)};
        mittente(s);
        d.Sequenze[A::MailPDF] = s;
    }
    {
        // Not built with base because FileExport has to stand between the tables and the action
        // tag.
        TSequenzaRichiesta s{da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("PercorsoTemporaneo", F::TempDir),
                             uno("NascondiOpzioniPrint"), da("TabellaTestate", F::TabellaTestate),
                             da("TabellaRighe", F::TabellaRighe), da("FileExport", F::FileExport, C::FileExport),
                             uno("MailConXLSDiretta")};
        archivio(s);
        s.push_back(da("CodiceSessione", F::Sessione));
        d.Sequenze[A::MailXLS] = s;
    }
}

// Builds the invoice's descriptor. Titles for loads have their own wording, so both maps are
// filled side by side instead of copying one into the other.
TDescrittoreStampa creaFatture()
{
    TDescrittoreStampa d;
    d.Caption = QStringLiteral("Stampa fattura");
    for (A a : {A::Anteprima, A::Stampa, A::StampaMultiOpz, A::MailPDF, A::MailXLS}) {
        d.Titoli[a] = QStringLiteral("Stampa fatture");
        d.TitoliCarico[a] = QStringLiteral("Stampa fatture di carico");
    }
    d.Titoli[A::Edita] = QStringLiteral("Editazione stampa fatture");
    d.TitoliCarico[A::Edita] = QStringLiteral("Editazione stampa fatture di carico");
    d.Titoli[A::ExportPDF] = d.TitoliCarico[A::ExportPDF] = QStringLiteral("Export PDF");

    // Sets the six dialog actions only; the two PDF requests are added below, which is why the
    // receipt can share it and have no export.
    sequenzeFatture(d);
    d.Sequenze[A::ExportPDF] = esportaPDF();
    // The PDF-only archive: the export's request with the print's title.
    d.Titoli[A::SoloPDF] = QStringLiteral("Stampa fatture");
    d.TitoliCarico[A::SoloPDF] = QStringLiteral("Stampa fatture di carico");
    // The session tag is unconditional in this sequence, so SessioneSoloPDF has no effect on an
    // invoice.
    d.Sequenze[A::SoloPDF] = esportaPDF();

    // A preview marks the invoice only when the line's DisabilitaStSuVis is 1; the transport
    // note's DopoSeVisibile accepts 0 as well.
    d.Regole[A::Anteprima] = {TMarcaStampato::DopoSeVisibile1, false, false, false};
    d.Regole[A::Stampa] = {TMarcaStampato::Dopo, false, true, true};
    d.Regole[A::StampaMultiOpz] = {TMarcaStampato::Dopo, false, true, false};
    d.Regole[A::Edita] = {TMarcaStampato::Dopo, false, false, false};
    d.Regole[A::MailPDF] = {TMarcaStampato::Dopo, false, false, false};
    d.Regole[A::MailXLS] = {TMarcaStampato::Dopo, false, true, true};
    d.Regole[A::ExportPDF] = {TMarcaStampato::Mai, false, false, false};
    d.DicituraSempre = true;
    d.EtichetteDopoEliminazione = true;
    // SoloPDF has no entry in Regole, so RegolaDi gives Mai for it. The marking of that action
    // comes from this flag and not from the rule.
    d.SoloPDFComeStampa = true;
    return d;
}

// Builds the customer order's descriptor, which is also the starting point of the supplier order:
// a change here reaches both unless creaOrdF overrides it.
TDescrittoreStampa creaOrdC()
{
    TDescrittoreStampa d;
    d.Caption = QStringLiteral("Stampa Ordine cliente");
    for (A a : {A::Anteprima, A::Stampa, A::StampaMultiOpz, A::Edita, A::MailPDF, A::MailXLS})
        d.Titoli[a] = QStringLiteral("Stampa ordine cliente");
    d.Titoli[A::ExportPDF] = QStringLiteral("Export PDF");
    d.TitoliCarico = d.Titoli;

    // Head, temporary folder, options hidden, tables, landscape.
    auto testa = [] {
        // Each call gives a new vector, so the actions can append their own tags without affecting
        // one another.
        return TSequenzaRichiesta{da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("PercorsoTemporaneo", F::TempDir),
                                  uno("NascondiOpzioniPrint"), da("TabellaTestate", F::TabellaTestate),
                                  da("TabellaRighe", F::TabellaRighe), da("OrientamentoStampa", F::Orientamento, C::Orizzontale)};
    };
    // Same closing order as the other kinds: action, archive pair if wanted, session. The
    // orientation already belongs to the head.
    auto azione = [&](const char* tag, bool conArchivio) {
        TSequenzaRichiesta s = testa();
        s.push_back(uno(tag));
        if (conArchivio) archivio(s);
        s.push_back(da("CodiceSessione", F::Sessione));
        return s;
    };
    d.Sequenze[A::Anteprima] = azione("AnteprimaDiretta", true);
    d.Sequenze[A::Stampa] = azione("StampaDiretta", true);
    d.Sequenze[A::StampaMultiOpz] = azione("StampaMultiOpzDiretta", false);
    d.Sequenze[A::Edita] = azione("EditaReportDiretto", false);
    {
        TSequenzaRichiesta s = testa();
        s.push_back(da("FileExport", F::FileExport, C::FileExport));
        s.push_back(uno("MailConXLSDiretta"));
        archivio(s);
        s.push_back(da("CodiceSessione", F::Sessione));
        d.Sequenze[A::MailXLS] = s;
    }
    {
        // The only sequence with FileExportArray, which carries the document's own attachments
        // beside the produced file in FileExport. The two conditions are separate: a mail can have
        // either, both or none.
        TSequenzaRichiesta s{da("NomeReport", F::Report), da("TitoloStampa", F::Titolo), da("IndirizzoMail", F::MailIndirizzo),
                             da("OggettoMail", F::MailOggetto), da("CorpoMail", F::MailCorpo),
                             da("UsaApplicativoMailDiDefault", F::MailUsaDefault), da("ProgrammaMail", F::MailProgramma),
                             da("PercorsoTemporaneo", F::TempDir), da("TabellaTestate", F::TabellaTestate),
                             da("TabellaRighe", F::TabellaRighe), da("OrientamentoStampa", F::Orientamento, C::Orizzontale),
                             da("FileExport", F::FileExport, C::FileExport), da("FileExportArray", F::MailAllegati, C::Allegati),
                             uno("TabXInizializzato"), uno("MailConPDFDiretta"), da("CodiceSessione", F::Sessione)};
        mittente(s);
        d.Sequenze[A::MailPDF] = s;
    }
    d.Sequenze[A::ExportPDF] = esportaPDF();

    // Every print action marks the order, a preview only where its line
    // lets it; the print sends one request per copy.
    d.Regole[A::Anteprima] = {TMarcaStampato::DopoSeVisibile, false, false, false};
    d.Regole[A::Stampa] = {TMarcaStampato::Dopo, false, false, true};
    for (A a : {A::StampaMultiOpz, A::Edita, A::MailPDF, A::MailXLS}) d.Regole[a] = {TMarcaStampato::Dopo, false, false, false};
    d.Regole[A::ExportPDF] = {TMarcaStampato::Mai, false, false, false};
    return d;
}

// The receipt: the invoice's requests without the export, one title for
// every action; each action marks the receipt, a preview where its line
// lets it; print and spreadsheet mail send one request per copy.
TDescrittoreStampa creaCorr()
{
    // No title, sequence or rule is set for ExportPDF and SoloPDF, so TitoloDi answers an empty
    // string and RegolaDi the default rule for them.
    TDescrittoreStampa d;
    d.Caption = QStringLiteral("Stampa Corrispettivo");
    for (A a : {A::Anteprima, A::Stampa, A::StampaMultiOpz, A::Edita, A::MailPDF, A::MailXLS})
        d.Titoli[a] = QStringLiteral("Stampa corrispettivo");
    d.TitoliCarico = d.Titoli;
    sequenzeFatture(d);
    d.Regole[A::Anteprima] = {TMarcaStampato::DopoSeVisibile, false, false, false};
    for (A a : {A::StampaMultiOpz, A::Edita, A::MailPDF}) d.Regole[a] = {TMarcaStampato::Dopo, false, false, false};
    for (A a : {A::Stampa, A::MailXLS}) d.Regole[a] = {TMarcaStampato::Dopo, false, false, true};
    return d;
}

// Starts from a complete customer order and replaces only what differs. The sequences stay as they
// are, and so does the title of ExportPDF.
TDescrittoreStampa creaOrdF()
{
    TDescrittoreStampa d = creaOrdC();
    d.Caption = QStringLiteral("Stampa Ordine fornitore");
    for (A a : {A::Anteprima, A::Stampa, A::StampaMultiOpz, A::MailPDF, A::MailXLS})
        d.Titoli[a] = QStringLiteral("Stampa ordine fornitore");
    d.Titoli[A::Edita] = QStringLiteral("Editazione stampa ordine fornitore");
    // Needed again after the titles change, because the copied descriptor still holds the customer
    // order's wording for loads.
    d.TitoliCarico = d.Titoli;
    // Only the mark is replaced; the other parts of the rule keep the customer order's values.
    d.Regole[A::Anteprima].Marca = TMarcaStampato::DopoSeVisibile1;
    d.Regole[A::MailXLS].Copie = true;
    return d;
}

// Gives the text of an entry from its source and doesn't look at the condition, which scritta has
// already tested. There is no default label, so a compiler that checks enum switches can point out
// a source without a case; at run time such a source would give an empty text.
QString valore(const TVoceRichiesta& v, const TDatiRichiesta& d)
{
    switch (v.Fonte) {
    case F::Testo: return QString::fromLatin1(v.Testo);
    case F::Report: return d.Report;
    case F::Titolo: return d.Titolo;
    case F::TempDir: return d.TempDir;
    case F::TabellaTestate: return d.TabellaTestate;
    case F::TabellaRighe: return d.TabellaRighe;
    case F::Sessione: return d.Sessione;
    // The value is fixed because the tag is written only under C::Orizzontale; an upright print
    // has no tag instead of another value.
    case F::Orientamento: return QStringLiteral("ORIZZONTALE");
    case F::FilePDFStorico: return d.FilePDFStorico;
    case F::FileExport: return d.FileExport;
    case F::MailIndirizzo: return d.Mail.Indirizzo;
    case F::MailOggetto: return d.Mail.Oggetto;
    case F::MailCorpo: return d.Mail.Corpo;
    case F::MailProgramma: return d.Mail.Programma;
    case F::MailUsaDefault: return d.Mail.UsaDefault;
    case F::MailMittenteNome: return d.Mail.MittenteNome;
    case F::MailMittenteIndirizzo: return d.Mail.MittenteIndirizzo;
    case F::MailUtente: return d.Mail.Utente;
    case F::MailPassword: return d.Mail.Password;
    case F::MailSmtp: return d.Mail.Smtp;
    case F::MailPorta: return d.Mail.Porta;
    // Two files a.pdf and b.pdf become "a.pdf;b.pdf", and a single file has no separator.
    case F::MailAllegati: return d.Mail.Allegati.join(QLatin1Char(';'));
    }
    return QString();
}

// Tests the values of the print, not the entry's own text. GeneraPDFStorico always holds "1", yet
// it is dropped when FilePDFStorico is empty, together with the path it announces.
bool scritta(const TVoceRichiesta& v, const TDatiRichiesta& d)
{
    switch (v.Quando) {
    case C::Sempre: return true;
    case C::Orizzontale: return d.Orizzontale;
    case C::Archivio: return !d.FilePDFStorico.isEmpty();
    case C::FileExport: return !d.FileExport.isEmpty();
    case C::SessioneSoloPDF: return d.SessioneSoloPDF;
    case C::Allegati: return !d.Mail.Allegati.isEmpty();
    }
    // Reached only by a condition without a case, and then the tag is written.
    return true;
}

} // namespace

// The order of the sequence is the order in which the values are set, and skipped entries leave no
// empty tag behind.
TRichiestaStampa ComponiRichiesta(const TSequenzaRichiesta& sequenza, const TDatiRichiesta& dati)
{
    TRichiestaStampa r;
    for (const TVoceRichiesta& v : sequenza) {
        if (!scritta(v, dati)) continue;
        const QString tag = QString::fromLatin1(v.Tag);
        // The temporary folder has its own setter and the entry's tag name is not used, so
        // renaming that tag in a sequence would change nothing.
        if (v.Fonte == F::TempDir) r.ImpostaPercorsoTemporaneo(dati.TempDir);
        else r.Imposta(tag, valore(v, dati));
    }
    return r;
}

// Answers from the sequence alone, before any path is known. That matters because asking the
// dialog for the archive path can already write records.
bool ConArchivio(const TSequenzaRichiesta& sequenza)
{
    for (const TVoceRichiesta& v : sequenza)
        if (v.Quando == C::Archivio) return true;
    return false;
}

// Looks up with find because operator[] would insert a missing key and can't be used on a const
// map. A title missing for loads is not taken from the normal titles: the answer is empty.
QString TDescrittoreStampa::TitoloDi(TAzioneStampa a, bool carico) const
{
    const auto& t = carico ? TitoliCarico : Titoli;
    const auto it = t.find(a);
    return it == t.end() ? QString() : it->second;
}

// An action without a rule gets the default one: never marked, no CSV check, no labels, no copies.
TRegolaAzione TDescrittoreStampa::RegolaDi(TAzioneStampa a) const
{
    const auto it = Regole.find(a);
    return it == Regole.end() ? TRegolaAzione{} : it->second;
}

const TDescrittoreStampa& DescrittoreStampaDDT()
{
    // A local static is built on the first call, once even if several threads arrive together, and
    // lives until the program ends, so callers may keep the reference.
    static const TDescrittoreStampa d = creaDDT();
    return d;
}

const TDescrittoreStampa& DescrittoreStampaOrdC()
{
    static const TDescrittoreStampa d = creaOrdC();
    return d;
}

const TDescrittoreStampa& DescrittoreStampaCorr()
{
    static const TDescrittoreStampa d = creaCorr();
    return d;
}

const TDescrittoreStampa& DescrittoreStampaOrdF()
{
    // creaOrdF builds its own customer order as a base, so this object shares nothing with the one
    // from DescrittoreStampaOrdC.
    static const TDescrittoreStampa d = creaOrdF();
    return d;
}

const TDescrittoreStampa& DescrittoreStampaFatture()
{
    static const TDescrittoreStampa d = creaFatture();
    return d;
}

} // namespace warf
