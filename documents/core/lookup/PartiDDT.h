#pragma once
// The senders of the outgoing notes and the recipients of the incoming
// notes of one line, each party listed once per kind (customer "C" or
// supplier "F"), searchable by company name. The transport-note editor
// filters its list by the chosen code.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace plat {
class DatasetModel;
}

namespace warf {

class TDataModuleLert;

// The dialog both twins share; they differ in the note table, the party
// column, the line's person-type column and the caption.
class TRicercaPartiDDTForm : public plat::Dialog {
    Q_OBJECT
public:
    struct Variante {
        const char* tabella;        // DDT or DDTCAR
        const char* colonna;        // CODICEEMITTENTE or CODICEDESTINATARIO
        const char* tipoPersona;    // the line's TIPOPERSONA... column
        const char* titolo;         // caption before the line
        const char* nomeOggetto;
    };

    // The party code of the current row; empty when the list is closed or
    // empty.
    QString CodiceScelto();
    // "C" or "F" of the current row; empty as CodiceScelto.
    QString CliForScelto();

    // Runs the search on the name typed (the list stays closed when the
    // statement fails, after the message).
    void AggiornaRicerca();

    plat::Query QueryRicerca;
    QPushButton* ButtonRagSoc;
    QLineEdit* EditRagSoc;
    QTableView* GridRicerca;
    QPushButton* ButtonRitorna;
    QPushButton* ButtonChiudi;
    QTimer* TimerRicerca;
    plat::DatasetModel* ModelloRicerca;
    const QString& Linea() const { return linea_; }

protected:
    TRicercaPartiDDTForm(const Variante& v, QWidget* owner, TDataModuleLert** slotModulo, const QString& linea);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString campoScelto(const QString& nome);
    const Variante& v_;
    TDataModuleLert** slot_;
    QString linea_;
};

// "Ricerca emittenti linea " + line: the senders (CODICEEMITTENTE) of DDT.
class TREmittentiDDTForm : public TRicercaPartiDDTForm {
    Q_OBJECT
public:
    TREmittentiDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea);
};

// "Ricerca destinatari linea " + line: the recipients (CODICEDESTINATARIO)
// of DDTCAR.
class TRDestinatariDDTForm : public TRicercaPartiDDTForm {
    Q_OBJECT
public:
    TRDestinatariDDTForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea);
};

} // namespace warf
