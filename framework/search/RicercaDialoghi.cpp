#include "framework/search/RicercaDialoghi.h"

#include <memory>

#include "framework/search/RichiestaRicerca.h"
#include "platform/ui/Messages.h"

namespace warf {

void PreparaRicerca(TZynRicerca& r, const QString& tabella, int progetto, int sitForm, int sitGriglia,
                    const QList<QPair<QString, QString>>& campi, const QString& ritorno, const QString& campoPos,
                    const QString& valorePos)
{
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = tabella;
    r.CodiceProgetto = progetto;
    r.CodiceProgettoForm = progetto;
    r.SituazioneForm = sitForm;
    r.SituazioneZynGrid = sitGriglia;
    for (const auto& [nome, etichetta] : campi) r.CampiRic.Aggiungi(nome, etichetta);
    r.CampiRitorno << ritorno;
    if (!campoPos.isEmpty()) {
        r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
        TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
        p.NomeCampo = campoPos;
        p.ValoreCampo = valorePos;
    }
}

void PreparaRicercaSemplice(TZynRicerca& r, const TRicercaSemplice& d, int progetto, const QString& inizio)
{
    PreparaRicerca(r, d.Tabella, progetto, d.SituazioneForm, d.SituazioneGriglia, d.Campi, d.Ritorno,
                   inizio.isEmpty() ? QString() : d.Ritorno, inizio);
    r.FocusIniziale = d.Focus;
}

bool EseguiRicerca(const TZynRicerca& r, int utente, QString& risposta, const TRegoleRicercaAzinel& regole)
{
    return EseguiRicerca(GeneraTestoXML(r), utente, risposta, regole);
}

bool EseguiRicerca(const QString& richiesta, int utente, QString& risposta, const TRegoleRicercaAzinel& regole)
{
    risposta.clear();
    try {
        if (RicercaAzinelSostituibile()(richiesta, utente, risposta)) return true;
        risposta.clear();
        if (regole.AvvisaMancante) {
            const QString avviso = AvvisoMancanzaAzinel();
            if (!avviso.isEmpty()) plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK);
        }
        return false;
    } catch (...) {
        risposta.clear();
        plat::messageDlg(regole.TestoEccezione.isEmpty() ? QStringLiteral("Errore nell'accesso alla DLL Azinel")
                                                         : regole.TestoEccezione,
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

} // namespace warf
