// The common modal frame of the client's dialogs.
import { Box, Button, Modal, ModalBody, ModalContent, ModalFooter, ModalHeader, ModalOverlay } from '@chakra-ui/react';
import type { ModalProps } from '@chakra-ui/react';
import type { ReactNode } from 'react';
import { PartBoundary } from '../../shared/PartBoundary';

/** The modal's own options that a dialog may set; a later property wins over the frame's. */
type ModalOptions = Partial<
  Pick<
    ModalProps,
    | 'isCentered'
    | 'size'
    | 'scrollBehavior'
    | 'initialFocusRef'
    | 'finalFocusRef'
    | 'closeOnEsc'
    | 'closeOnOverlayClick'
    | 'blockScrollOnMount'
    | 'returnFocusOnClose'
  >
>;

export interface DialogShellProps extends ModalOptions {
  readonly isOpen: boolean;
  readonly onClose: () => void;
  /** The heading; a dialog without one shows no header. */
  readonly title?: ReactNode;
  readonly children?: ReactNode;
  readonly onSave?: () => void;
  readonly saveText?: string;
  readonly closeText?: string;
  /** Extra content of the footer, above its buttons. */
  readonly footer?: ReactNode;
  /** When false there is no close button, and Escape and a click beside it do nothing. */
  readonly allowClose?: boolean;
}

export function DialogShell({
  isOpen,
  onClose,
  title,
  children,
  onSave,
  saveText = 'Save',
  closeText = 'Close',
  footer,
  allowClose = true,
  ...modalProps
}: DialogShellProps) {
  return (
    <Modal isOpen={isOpen} onClose={onClose} closeOnEsc={allowClose} closeOnOverlayClick={allowClose} {...modalProps}>
      <ModalOverlay />
      <ModalContent>
        {title !== undefined && title !== '' && <ModalHeader>{title}</ModalHeader>}
        <ModalBody paddingTop={title !== undefined && title !== '' ? 2 : 6}>
          {/* A body that cannot be drawn leaves the frame, and so its buttons, to the player. */}
          <PartBoundary part="Part of this window">{children}</PartBoundary>
        </ModalBody>
        <ModalFooter>
          <Box display="flex" flexDirection="column" alignItems="flex-end" width="100%" gap={2}>
            {footer}
            <Box display="flex" flexWrap="wrap" gap={2} justifyContent="flex-end">
              {allowClose && (
                <Button variant="outline" onClick={onClose}>
                  {closeText}
                </Button>
              )}
              {onSave && (
                <Button colorScheme="blue" onClick={onSave}>
                  {saveText}
                </Button>
              )}
            </Box>
          </Box>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
