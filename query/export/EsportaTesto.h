#pragma once
// The text export of a query answer: one line per record, cells joined by
// a separator or padded to a fixed width, written in the Windows-1252 code
// page with CR LF, as the desktop programs that read these files expect.
#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/Form.h"

class QProgressBar;

namespace plat {
class Dataset;
class Field;
}

namespace warf {

// The progress window of the exports: caption "Avanzamento", one bar.
class TAvanzamentoForm : public plat::Form {
    Q_OBJECT
public:
    explicit TAvanzamentoForm(QWidget* owner);
    QProgressBar* BarraProgresso = nullptr;
};

struct TOpzioniEsportaTesto {
    QString Separatore = QStringLiteral(";");
    bool LunghezzaFissa = false;
    bool SaltaIntestazioni = false;
    bool QualificaCampi = false;     // header cells with type prefixes
    bool MemoEstesi = false;
    bool RTFInChiaro = false;
    QString TagRitornoCapo;
};

// Column width L: the larger of the label's length and the display width
// (for texts their declared length).
int LunghezzaColonnaEsporta(plat::Field& campo);
// The qualified header cell of a column: "*" when it does not accept NULL,
// the type prefix, "_" and the label (a VARCHAR(10) NOT NULL CODICE gives
// "*A10_CODICE").
QString IntestazioneQualificata(plat::Dataset& ds, int colonna);

// Writes the open dataset's rows from its current position to its end into
// `percorso` (replacing the file). `colonne` lists the column indices in
// order; `visualizzazione` answers a column's number display (1 two
// decimals, 2 no decimals, 0 as edited); `avanzamento` gets the number of
// records written after each one. Throws ErroreIO when the file cannot be
// written.
void ScriviEsportazioneTesto(plat::Dataset& ds, const std::vector<int>& colonne, const QString& percorso,
                             const TOpzioniEsportaTesto& opzioni, const std::function<int(int)>& visualizzazione,
                             const std::function<void(int)>& avanzamento = nullptr);

} // namespace warf
