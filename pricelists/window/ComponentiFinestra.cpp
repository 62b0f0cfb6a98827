/*
 * Supplies the tool windows with ready-made controls, the supplier search, the opening checks with
 * the caption, and the loan of a company data module. The functions work on what the caller passes
 * in; only TAzinelDellaFinestra keeps state, a pointer to the module it created. Its Riprendi must
 * run while the warehouse data module given to Presta still exists.
 */
#include "pricelists/window/ComponentiFinestra.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QGroupBox* GruppoRadio(QWidget* padre, const QString& titolo, const QStringList& voci, QButtonGroup*& gruppo,
                       const char* nome)
{
    auto* g = new QGroupBox(titolo, padre);
    g->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(g);
    // Handed back through the reference but owned by the box, so it is destroyed with it.
    gruppo = new QButtonGroup(g);
    for (int i = 0; i < voci.size(); ++i) {
        auto* r = new QRadioButton(voci[i], g);
        gruppo->addButton(r, i);
        v->addWidget(r);
    }
    // voci must hold at least one item. With one button checked from the start, checkedId() gives
    // a valid index.
    gruppo->button(0)->setChecked(true);
    return g;
}

QPushButton* PulsanteFinestra(QWidget* padre, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(true);
    return b;
}

bool RicercaFornitoreFinestra(QWidget* finestra, int progetto, int utente, QLineEdit* codice, QLineEdit* nome)
{
    TZynRicerca r;
    r.ParametroArchivio = QStringLiteral("Archivio");
    r.NomeTabella = QStringLiteral("FORNITO");
    r.CodiceProgetto = progetto;
    r.CodiceProgettoForm = progetto;
    r.SituazioneForm = 31;
    r.SituazioneZynGrid = 32;
    r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice ID"));
    r.CampiRic.Aggiungi(QStringLiteral("RAGSOC"), QStringLiteral("Ragione sociale"));
    r.CampiRic.Aggiungi(QStringLiteral("CITTA"), QStringLiteral("Citta"));
    r.CampiRitorno << QStringLiteral("CODICE") << QStringLiteral("RAGSOC");
    QString risposta;
    try {
        // A search that is not registered and one that returns false both end as an empty reply,
        // which clears the two fields.
        const auto& cerca = TFinestraRegistro::RicercaUniversale();
        if (!cerca || !cerca(GeneraTestoXML(r), utente, risposta)) risposta.clear();
    } catch (...) {
        plat::messageDlg(QStringLiteral("Errore nell'accesso alla DLL Azinel"), plat::MsgType::Error, plat::mbOK, 0,
                         finestra);
        return false;
    }
    // The reply follows the order of CampiRitorno: "15;FERRAMENTA" gives code 15 and name
    // FERRAMENTA. Only the first semicolon splits, so later ones stay in the name; without any,
    // the whole reply is the code.
    const int i = risposta.indexOf(QLatin1Char(';'));
    codice->setText(i < 0 ? risposta : risposta.left(i));
    nome->setText(i < 0 ? QString() : risposta.mid(i + 1));
    return true;
}

void IntestazioneConMagazzino(QWidget* finestra, TDataModuleWarf* dm, const QString& titolo,
                              const std::function<void(const QString&)>& impostaTitolo)
{
    QString messaggio;
    // A failed check that brings no message goes by silently.
    if (!dm->VerificaMagazzinoCorrente(messaggio) && !messaggio.isEmpty())
        plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, finestra);
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    // Must come before the next step, which appends the warehouse to the caption as it stands.
    impostaTitolo(titolo);
    finestra->setWindowTitle(finestra->windowTitle() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente +
                             QStringLiteral(" (") + descrizione + QLatin1Char(')'));
}

TAzinelDellaFinestra::~TAzinelDellaFinestra() { delete proprio_; }

void TAzinelDellaFinestra::Presta(TDataModuleWarf* dm)
{
    // When a module is already there, proprio_ stays null and Riprendi will leave that module
    // alone.
    if (!dm || dm->ModuloAzinel) return;
    proprio_ = new TDataModuleAzinel(dm->SlotContesto);
    dm->ModuloAzinel = proprio_;
}

void TAzinelDellaFinestra::Riprendi(TDataModuleWarf* dm)
{
    // The pointer is cleared only if it is still ours. Resetting proprio_ afterwards makes a
    // second call, or the destructor, harmless.
    if (dm && proprio_ && dm->ModuloAzinel == proprio_) dm->ModuloAzinel = nullptr;
    delete proprio_;
    proprio_ = nullptr;
}

} // namespace warf
