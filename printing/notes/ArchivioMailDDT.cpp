// The transport note's archive and mail policy (the steps are the dialog
// family's) and the PDF-only generators.
#include <QDir>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/notes/StDDTForm.h"

namespace warf {

// Bends the archive and mail steps of the dialog family to the transport note: Carico tells
// incoming from outgoing and picks the archive policy, the mail keys and the attachment name. The
// PDF-only path fills the print tables, turns them into a SoloPDF request, sends it and finally
// deletes the print session, reporting success as a bool.
TImpostazioniArchivio TStDDTForm::ImpostazioniArchivio() const
{
    // The second layout has no archive.
    TImpostazioniArchivio imp = TStampaDocumentoForm::ImpostazioniArchivio();
    imp.Abilitato = imp.Abilitato && !ModalitaStampa2;
    return imp;
}

const TPoliticaArchivio* TStDDTForm::PoliticaArchivioPDF() const { return &PoliticaArchivioPDFDDT(Carico); }

const TChiaviMail* TStDDTForm::ChiaviMail() const { return &ChiaviMailDDT(Carico); }

QString TStDDTForm::GetNomeFilePDFDDT() { return NomeFilePDFMail(); }

QString TStDDTForm::NomeFileAllegato()
{
    // An incoming note attaches the name as set.
    return Carico ? Contesto()->ValoreTabX(ChiaviMailDDT(true).NomeFile, false).trimmed() : GetNomeFilePDFDDT();
}

bool TStDDTForm::GeneraPDFDDT_F(const QString& cartella)
{
    // A run already under way owns the print session, so a second one is turned away before it
    // touches any state.
    if (InElaborazione) return false;
    NumeroCopie = 1;
    const TDocumentoArchivio d = DocumentoArchivio(false);
    QString c = cartella;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A folder C:\out has become C:/out by now and gets its closing slash here. An empty folder
    // stays empty, otherwise the name would point at the root.
    if (!c.isEmpty() && !c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    const QString file = c + NomeFileArchivio(PoliticaArchivioPDFDDT(false), d, false);
    bool pieno = false;
    try {
        pieno = PopolaTabelle();
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    bool ok = false;
    if (pieno) {
        TDatiRichiesta dati = DatiRichiesta(TAzioneStampa::SoloPDF);
        dati.FileExport = file;
        try {
            const TEsitoKwel e = InvioStampaSostituibile()(Contesto()->GetNumUser(),
                                                           ComponiRichiesta(DescrittoreStampaDDT().Sequenze.at(TAzioneStampa::SoloPDF), dati).Testo());
            MostraEsitoKwel(e, TMessaggiKwel{}, "ShowKwel11UniFormD");
            // A failed call to the print library is the one outcome that counts as failure here.
            ok = e.Tipo != TEsitoKwel::ErroreChiamata;
        } catch (const std::invalid_argument& e) {
            Errore(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
    }
    // Reached after a failed fill or an invalid request too, so the session rows do not outlive
    // the run.
    EliminaSessioneStampa();
    return ok;
}

} // namespace warf
