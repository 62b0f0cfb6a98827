#pragma once
// The scanner wizard: lists the user's scanner folder, lets the user pick
// the scans that belong to the current document, and for each one writes
// the file row and the link row and moves the file, under a name carrying
// the time of the run, into the base folder of the document's link kind.
// A run is all or nothing: a failure rolls its rows back and moves the
// files it already moved back into the scanner folder.
#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

class TAllegatiWizDocForm : public plat::Form {
    Q_OBJECT
public:
    TAllegatiWizDocForm(QWidget* owner, TTabXForm** contesto, const QString& cartellaOrigine, int idPercorsoBase,
                        const QString& percorsoBase, const QString& percorsoParziale, const QString& tipoCollegamento,
                        const QString& rifCollegamento, const QString& descrizione, const QString& codiceCliente,
                        const QString& codiceFornitore);

    // "File disponibili:" (left) and "File selezionati:" (right); an item's
    // check state (Qt::UserRole, "1" or "0") is the mark.
    QListWidget* ListaDisponibili;
    QListWidget* ListaSelezionati;
    QPushButton *ButtonSposta, *ButtonTogli, *ButtonOk, *ButtonCancel;
    QPushButton *ButtonSelTuttoSx, *ButtonDeselTuttoSx, *ButtonSelTuttoDx, *ButtonDeselTuttoDx;

    // The time of the run (tests fix it).
    std::function<QDateTime()> Adesso = [] { return QDateTime::currentDateTime(); };

    void SelezionaUtenti(bool segna);   // left list
    void SelezionaEsclusi(bool segna);  // right list
    static void Inverti(QListWidgetItem* item);
    void ButtonSpostaClick();           // ">"
    void ButtonTogliClick();            // "<"
    void ButtonOkClick();
    // The run itself after the confirmation; true when everything was linked.
    bool Esegui();

    static bool Segnato(const QListWidgetItem* item);
    // "name_yyyymmddhhnnss.ext".
    static QString NuovoNome(const QString& nome, const QDateTime& t);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void aggiungi(QListWidget* lista, const QString& nome);
    void sposta(QListWidget* da, QListWidget* a);
    TTabXForm** slot_;
    QString origine_, base_, parziale_, tipo_, rif_, descrizione_, cliente_, fornitore_;
    int idBase_;
};

} // namespace warf
