#pragma once
// The supplier register (TAnagraficaForm on FORNITO) and the supplier names
// of the window's parts.
#include "parties/register/AnagraficaForm.h"

namespace warf {

class TFornitoForm : public TAnagraficaForm {
    Q_OBJECT
public:
    // On the caller's context: a data module of its own, freed when the
    // window closes.
    TFornitoForm(QWidget* owner, TTabXForm** slotContesto);
    // On a data module the caller made: freed by the caller unless
    // `possiedeModulo`.
    TFornitoForm(TDataModuleBase** slotDataModule, QWidget* owner, bool possiedeModulo);

    plat::Query& QueryFornito = QueryLista;
    plat::DataSource& SourceFornito = SourceLista;
    QTabBar*& TabSetFornito = TabSetAnagrafica;
    QStackedWidget*& NoteBookFornito = NoteBookAnagrafica;
    QStackedWidget* NoteBookFornitoEdit() const { return NoteBook; }
    TZynGrid* GridFornito() const { return Griglia; }
    TFrameClientiButtonEdit1*& FrameFornitoButtonEdit1_1 = FrameButtonEdit1;
    TFrameClientiButtonEdit2*& FrameFornitoButtonEdit2_1 = FrameButtonEdit2;
    TFrameClientiPagina1Edit1*& FrameFornitoPagina1Edit1_1 = FramePagina1Edit1;
    TFrameClientiPagina1Edit2*& FrameFornitoPagina1Edit2_1 = FramePagina1Edit2;
    TFrameClientiPagina2Edit1*& FrameFornitoPagina2Edit1_1 = FramePagina2Edit1;
    TFrameClientiPagina2Edit2*& FrameFornitoPagina2Edit2_1 = FramePagina2Edit2;
    TFrameClientiProgressivi*& FrameFornitoProgressivi_1 = FrameProgressivi1;
    TFrameClientiProgressivi*& FrameFornitoProgressivi_2 = FrameProgressivi2;
    TFrameClientiInfoEdit1*& FrameFornitoInfoEdit1_1 = FrameInfoEdit1;
    TFrameClientiInfoEdit2*& FrameFornitoInfoEdit2_1 = FrameInfoEdit2;
    TFrameClientiRicerche*& FrameFornitoRicerche1 = FrameRicercheAnagrafica;

    void FrameFornitoButtonEdit2_1ButtonAcqDaCliClick() { AcquisizioneClick(); }
};

// The supplier look-up in its three forms for the lower windows.
void RegistraAperturaFornitori();

} // namespace warf
