#pragma once
// The giro of a withheld tax to the tax office: a registration that moves
// the withheld amount under the giro causal of the supplier's withholding
// causal, linked to its FATTRA row through GIRORITENUTA. The registration
// and the link are committed together, so that a row never waits for a
// giro that was already posted.
#include <QDate>
#include <QObject>
#include <map>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"

namespace plat {
class Statement;
}

namespace warf {

class TFattRaForm;

class TGiroRitenutaComponent : public QObject {
    Q_OBJECT
public:
    // Everything runs on the main transaction of the module's context.
    explicit TGiroRitenutaComponent(TDataModuleContabF** moduloContabile, QObject* owner = nullptr);
    ~TGiroRitenutaComponent() override;

    TDataModuleContabF** ModuloContabile;
    qint32 IdFattRa = 0;
    QDate DataVersamento;
    TRegistrazione Registrazione;

    // The date of the giro, also as the registration's date.
    void ImpostaDataVersamento(const QDate& data);
    // Checks the configuration of the row IdFattRa and builds Registrazione;
    // raises ErroreContabilita saying what is missing. Writes nothing.
    void PreparaGiro();
    // Writes Registrazione and stores its key in the row, in one commit;
    // raises ErroreContabilita with nothing written. A row that meanwhile
    // got a giro (or was deleted) is refused.
    void ScriviGiro();

    // A run of giros committed together: each ScriviGiro in between is
    // taken back alone when it fails, the earlier ones stay for
    // ConfermaGiri.
    void IniziaGiri();
    void ConfermaGiri();

private:
    TScriviDBRegistrazione& scrittore();

    std::unique_ptr<plat::Statement> lettura_, aggiornamento_;
    std::unique_ptr<TScriviDBRegistrazione> scrittore_;
    std::map<QString, TCausale> causali_;  // read once per component
};

// The register's two giro commands.
void GiroRitenutaSingola(TFattRaForm& registro);
void GiroRitenutaMassiva(TFattRaForm& registro);
// Connects both to the register's giro buttons.
void CollegaGiroRitenuta(TFattRaForm& registro);

} // namespace warf
